/*
 * GoogleTest finds these PrintTo overloads by argument-dependent lookup, which is why they sit in
 * Qt's own namespace.
 */
#pragma once
// Readable failure messages for the Qt values the tests compare.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{' << texts.join("\", \"").toStdString() << '}';
}
// A JSON document holds only an array or an object, so the value is wrapped: 5 prints as [5].
inline void PrintTo(const QJsonValue& value, std::ostream* out) {
    *out << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}
QT_END_NAMESPACE
