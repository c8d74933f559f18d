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

#include <string>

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

// The part of an outside text that any view shows of it, from its UTF-8:
// kMaxShownCharacters characters and a few more (so the views still cut it
// with "…"), only that part converted, for a text kept only to be shown (a
// gateway's version of 100 MB costs what one of a page does).
QString shownPartOfOutsideText(const std::string& utf8);

// A text of an intercom's record (a name, a description, a colour, a key's
// label) as the desktop keeps it: its first kMaxKeptRecordCharacters and
// "…" when longer. The longest any frame holds is 32 characters; a longer
// one only comes from a faulty gateway, and every view hands its texts to
// the QML engine, which collects its garbage anew for each few hundred
// kilobytes of texts its views read: 13,967 descriptions of 9 KB stopped
// the main thread a third of a second. Only the part kept is converted.
constexpr qsizetype kMaxKeptRecordCharacters = 128;
QString keptRecordText(const std::string& utf8);

// Outside text as a log line quotes it: its first kMaxLoggedCharacters,
// then "…" and its whole length, so that a huge text (a gateway's version
// of 100 MB) costs the log, and the thread that writes it, what a short one
// does. Only the part quoted is converted.
constexpr qsizetype kMaxLoggedCharacters = 256;
QString loggedOutsideText(QStringView text);
QString loggedOutsideText(const std::string& utf8);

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
