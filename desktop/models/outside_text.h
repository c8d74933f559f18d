#pragma once
// Outside text (names, descriptions, addresses, errors: whatever a gateway,
// a frame or a file sent) as every view shows it: each character that would
// be invisible or would reorder what follows it is written as a mark naming
// it ("[U+202E]"), and a text longer than any view can lay out quickly is cut
// with an ellipsis. Done once per change of the text, in time linear in its
// length; the views bind to the result instead of working per character.
//
// Threads: any; OutsideText holds no state.

#include <QObject>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tavro_desktopclient {

// Characters shown as marks: controls (but tab and line feed), format
// characters (bidi controls, zero-width characters, the byte order mark),
// line and paragraph separators, the Hangul fillers and tag characters.
bool isHiddenCharacter(char32_t c);

// The longest text a view is given, marks included: laying out far longer
// texts (a combining sequence most of all) takes the main thread seconds.
constexpr qsizetype kMaxShownCharacters = 1024;

// `text` with its hidden characters as marks, cut after
// kMaxShownCharacters with "…". A zero-width joiner or non-joiner between
// two characters that join (letters of one joining script, parts of an
// emoji sequence) is written as it came.
QString shownOutsideText(QStringView text);

// The views' access: OutsideText.shown(text), for a text or anything that
// converts to one (undefined and null show as nothing).
class OutsideText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString shown(const QVariant& text) const;
};

} // namespace tavro_desktopclient
