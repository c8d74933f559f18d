// The names table as text on the clipboard: one row a line, one cell a
// tab-separated field, so that names can be edited in a spreadsheet and
// pasted back.

#include "desktop/api/quenby_api_client.h"
#include "desktop/handlers/name_editor_action_handler.h"
#include "desktop/handlers/name_records.h"
#include "desktop/handlers/name_selection_list.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/name_model.h"
#include "framework/model/entity_context.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>

namespace tavro_desktopclient {
namespace {

namespace QD = QuenbyMessages::Data;
using KAR = KeyAssignmentResource;
using IAR = InputAlphaResource;

// Closes the list that splitTextRow makes. No field can equal it, since the clipboard text is
// already split at line feeds and trimmedC strips them from the ends, so PasteTextRow can tell it
// from a cell's text.
const QString kRowEndMarker = QStringLiteral("\n");

constexpr int kDescriptionBytes = 32;
constexpr int kUnicodeUnits = 8;
// Byte limits indexed by form, 0 to 2, in the order of the first three getters in the tables
// below; form 3, the Unicode one, is measured in UTF-16 units instead.
constexpr std::array<int, 3> kAsciiBytes = {4, 6, 8};

// The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass the
// test for less than 128.
bool isAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// At most `units` UTF-16 units, never half of a surrogate pair.
QString cutUnits(const QString& text, int units) {
    if (text.size() <= units) return text;
    // With 8 units allowed and a high surrogate at index 7, its other half at index 8 would be
    // lost, so only 7 units are kept.
    return text.left(text.at(units - 1).isHighSurrogate() ? units - 1 : units);
}

// At most `bytes` bytes of UTF-8, never inside a character's sequence.
std::string cutUtf8(const QByteArray& utf8, int bytes) {
    if (utf8.size() <= bytes) return utf8.toStdString();
    // The byte at end is the first one to be dropped; while it continues a character, the cut
    // moves back to that character's first byte. With 31 ASCII letters and then é, byte 32 is a
    // continuation byte, so the cut falls to 31 and é goes whole.
    int end = bytes;
    while (end > 0 && (static_cast<unsigned char>(utf8.at(end)) & 0xC0) == 0x80) --end;
    return std::string(utf8.constData(), end);
}

// Just the six ASCII space characters, unlike QString::trimmed, which also takes Unicode spaces: a
// no-break space at the end of a name survives.
bool isCSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

QString trimmedC(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isCSpace(text.at(begin))) ++begin;
    while (end > begin && isCSpace(text.at(end - 1))) --end;
    return text.mid(begin, end - begin);
}

using RowText = QString (KAR::*)() const;
// The position in these four tables is the column less 3, 17, 7 or 13, and the same number goes to
// the setters of NameRecords, and for names to formValue as the form, so the order must agree in
// all of them. Column 5 gives 2, hence alpha_8 and its 8 bytes.
constexpr std::array<RowText, 4> kRowNames = {&KAR::alpha_4, &KAR::alpha_6, &KAR::alpha_8, &KAR::alpha_8U};
constexpr std::array<RowText, 4> kRowTrunked = {&KAR::trunkedAlpha_4, &KAR::trunkedAlpha_6, &KAR::trunkedAlpha_8,
                                                &KAR::trunkedAlpha_8U};
constexpr std::array<QString (IAR::*)() const, 4> kRowInputs = {&IAR::alpha_4, &IAR::alpha_6, &IAR::alpha_8,
                                                                &IAR::alpha_8U};
constexpr std::array<bool (KAR::*)() const, 4> kRowScrolls = {&KAR::isScrollLocalSet, &KAR::isScrollTesselEditSet,
                                                              &KAR::isScrollTrunkSet, &KAR::isScrollTramselTovinSet};

// A field for one form: ASCII forms cut to their bytes, the Unicode form to
// its units; what is left must differ from the current text.
std::optional<std::string> formValue(const QString& field, int form, const QString& current) {
    // Returns before kAsciiBytes is indexed, which has no entry for form 3.
    if (form == 3) {
        const QString cut = cutUnits(field, kUnicodeUnits);
        if (cut == current) return std::nullopt;
        return cut.toStdString();
    }
    const QByteArray bytes = field.toUtf8();
    // A field with a single non-ASCII character is refused whole and leaves the name alone; past
    // this test a byte is a character, so the cut below cannot split one.
    if (!isAscii(bytes)) return std::nullopt;
    const QByteArray cut = bytes.left(kAsciiBytes[form]);
    // Compared after the cut: ABCDEF pasted into the 4-byte form becomes ABCD and is no change if
    // the name is ABCD already.
    if (cut == current.toUtf8()) return std::nullopt;
    return cut.toStdString();
}

// An empty field counts as a value and blanks a description that has text; nothing is returned
// when the cut text equals the current one.
std::optional<std::string> descriptionValue(const QString& field, const QString& current) {
    const std::string cut = cutUtf8(field.toUtf8(), kDescriptionBytes);
    if (cut == current.toStdString()) return std::nullopt;
    return cut;
}

// Columns 3 to 20 mean the same here as in PasteTextRow, so a change to one must be made in both.
// A missing input gives empty text, and the caller still adds the separator, which keeps the later
// fields in place.
QString cellText(const NameModel& row, int column) {
    const KAR* resource = ResourceOf(row);
    const IAR* input = InputOf(row);
    if (!resource) return {};
    switch (column) {
    case 1: return NameEditorActionHandler::resourceTypeText(resource->role());
    case 2: return QString::number(resource->keyAssignmentIndex());
    case 3:
    case 4:
    case 5:
    case 6: return (resource->*kRowNames[column - 3])();
    case 7:
    case 8:
    case 9:
    case 10: return input ? (input->*kRowInputs[column - 7])() : QString();
    case 11: return resource->description();
    case 12: return resource->descriptionEx();
    case 13:
    case 14:
    case 15:
    case 16: return (resource->*kRowScrolls[column - 13])() ? QStringLiteral("Y") : QStringLiteral("N");
    case 17:
    case 18:
    case 19:
    case 20: return (resource->*kRowTrunked[column - 17])();
    default: return {};
    }
}

} // namespace

QString NameEditorActionHandler::resourceTypeText(int resourceType) {
    // Indexed by the type number, so the order is fixed: 1 gives PL, 14 gives IFB SL, and -1 or 15
    // falls to UNKNOWN.
    static const std::array<const char*, 15> kTexts = {
        "P-P",        "PL", "IFB",        "SL",          "RY",        "ISO",  "SPCL",  "MATRIX_NAME",
        "GROUP_NAME", "UR", "INPUT_NAME", "LOOKUP_NAME", "Auto Dial", "AGRP", "IFB SL"};
    if (resourceType < 0 || resourceType >= static_cast<int>(kTexts.size())) return QStringLiteral("UNKNOWN");
    return QString::fromLatin1(kTexts[resourceType]);
}

QStringList NameEditorActionHandler::splitTextRow(const QString& line) {
    QStringList fields;
    // The split keeps empty fields, so an empty cell still takes up its column and an empty line
    // gives one empty field. Trimming also removes the carriage return that a line ending in CR LF
    // leaves on its last field.
    for (const QString& field : line.split(u'\t')) fields.append(trimmedC(field));
    fields.append(kRowEndMarker);
    return fields;
}

void NameEditorActionHandler::process(const CopyNamesAction& action) const {
    std::vector<NameCell> cells = ParseNameSelectionList(action.selectedIndexes);
    // Hidden columns go before the text is built, so they leave no empty field behind.
    std::erase_if(cells, [this](const NameCell& cell) { return !isColumnVisible(cell.column); });
    QString text;
    // Not the same as an empty text: if the first cell is empty and the second holds AB, the
    // result must be a tab and then AB.
    bool first = true;
    QUuid previous;
    const NameModel* row = nullptr;
    for (const NameCell& cell : cells) {
        // The cells are sorted by row id, so a row is looked up once for all its cells, and a
        // change of id means a new line.
        if (!row || cell.id != row->id()) row = nameModel(cell.id);
        if (!row) return; // a row gone since the selection was made: the clipboard stays as it is
        if (cell.column == 0) continue;
        if (!first) text += cell.id != previous ? u'\n' : u'\t';
        text += cellText(*row, cell.column);
        first = false;
        previous = cell.id;
    }
    // Also reached when the one cell chosen is empty; the clipboard then keeps what it had.
    if (text.isEmpty()) {
        qDebug() << "Nothing to copy.";
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

void NameEditorActionHandler::process(const PasteNamesAction& action) const {
    const NameModel* const start = nameModel(action.resourceId);
    const KAR* const startResource = start ? ResourceOf(*start) : nullptr;
    QClipboard* const clipboard = QGuiApplication::clipboard();
    if (!startResource || !clipboard) return;
    const QString text = clipboard->text();
    if (text.isEmpty()) return;
    const int type = startResource->role();
    // The rows of the type by number, found once for the whole paste.
    QHash<int, QUuid> rowsByNumber;
    // The type is part of the filter because the map's key is the number alone; if two rows of the
    // type had the same number, the one inserted last would be kept.
    for (NameModel* row : entityContext()->findAll<NameModel>([type](NameModel* name) {
             const KAR* r = ResourceOf(*name);
             return r && r->role() == type;
         }))
        rowsByNumber.insert(ResourceOf(*row)->keyAssignmentIndex(), row->id());
    QStringList lines = text.split(u'\n');
    // A closing line feed leaves an empty last entry, which would be pasted as an empty field and
    // could blank a name in the row after the last one meant.
    if (text.endsWith(u'\n')) lines.removeLast();
    if (lines.size() > kMaximumPastedLines) {
        qWarning() << "Pasting the first" << kMaximumPastedLines << "of" << lines.size() << "lines";
        lines.resize(kMaximumPastedLines);
    }
    // Column 0 stands for column 2, whose field PasteTextRow passes over: the first field of a
    // line then changes nothing and the second goes to the next visible column.
    const int column = action.startingTargetColumn == 0 ? 2 : action.startingTargetColumn;
    int number = startResource->keyAssignmentIndex();
    std::vector<QD::Resource> records;
    QStringList dropped;
    for (int line = 0; line < lines.size(); ++line) {
        const auto target = rowsByNumber.constFind(number);
        if (target == rowsByNumber.constEnd()) {
            dropped.append(QString::number(line + 1));
            continue;
        }
        PasteTextRow(records, *target, column, splitTextRow(lines[line]));
        ++number;
    }
    if (!dropped.isEmpty())
        qWarning().noquote() << "Pasted lines with no resource to take them:" << dropped.join(QStringLiteral(", "));
    // One request carries the records of all the rows, and nothing is sent when no row gave a
    // record.
    if (!records.empty() && apiClient()) apiClient()->RequestResourceChange(records);
}

void NameEditorActionHandler::PasteTextRow(std::vector<QD::Resource>& records, QUuid nameModelId, int column,
                                           QStringList fields) const {
    const NameModel* const row = nameModel(nameModelId);
    const KAR* const resource = row ? ResourceOf(*row) : nullptr;
    if (!resource) return;
    const IAR* const input = InputOf(*row);
    NameRecords changes(*row, true);
    const auto* settings = singleton<ApplicationSettings>(entityContext());
    const bool onlyMarker = fields.size() == 1;
    int n = column;
    // Fields and visible columns advance together from the starting column; a negative column ends
    // the row, and the fields left over are dropped. Columns 1 and 2 match no branch below, so
    // their fields are passed over.
    for (QString field : fields) {
        if (n < 0) break;
        if (field == kRowEndMarker) {
            if (!onlyMarker) continue;
            field.clear();
        }
        // Upper case comes before the cut and the comparison: abcd pasted over ABCD is then no
        // change, and a letter that grows, as ß does into SS, cannot push the name past its limit.
        const bool asciiColumn = (n >= 3 && n <= 5) || (n >= 7 && n <= 9) || (n >= 17 && n <= 19);
        const bool unicodeColumn = n == 6 || n == 10 || n == 20;
        if ((asciiColumn && settings->forceUpperCaseAlphasAscii()) ||
            (unicodeColumn && settings->forceUpperCaseAlphasUnicode()))
            field = field.toUpper();
        if (n >= 3 && n <= 6) {
            if (auto value = formValue(field, n - 3, (resource->*kRowNames[n - 3])())) changes.setName(n - 3, *value);
        } else if (n >= 7 && n <= 10) {
            // Without an input the field is dropped, but its column still counts.
            if (input)
                if (auto value = formValue(field, n - 7, (input->*kRowInputs[n - 7])()))
                    changes.setInput(n - 7, *value);
        } else if (n == 11) {
            if (auto value = descriptionValue(field, resource->description())) changes.setDescription(*value);
        } else if (n == 12) {
            if (auto value = descriptionValue(field, resource->descriptionEx())) changes.setDescriptionEx(*value);
        } else if (n >= 13 && n <= 16) {
            const bool yes = field == u"Y";
            // Exactly Y or N is accepted; a lower-case y, an empty field or the flag's present
            // value changes nothing.
            if ((yes || field == u"N") && yes != (resource->*kRowScrolls[n - 13])()) {
                QD::EnabledFlag flag;
                flag.SetIsEnabled(true);
                flag.SetIsSet(yes);
                changes.setScroll(n - 13, flag);
            }
        } else if (n >= 17 && n <= 20) {
            if (auto value = formValue(field, n - 17, (resource->*kRowTrunked[n - 17])()))
                changes.setTrunked(n - 17, *value);
        }
        n = nextVisibleColumn(n);
    }
    changes.appendTo(records);
}

} // namespace tavro_desktopclient
