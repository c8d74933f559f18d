#pragma once
// The name editor: which resource type and columns it shows and how it
// searches, the edit popup of one resource with its waterfall of names, the
// changes of many resources at once (send, clear, reset, scroll enables,
// text rows pasted from the clipboard), copying rows as text, the workbook
// export and import, and the duplicate name checks. Every change goes to the
// gateway at once; the names come back through the response handler.
//
// Threads: the main thread only, inside the dispatcher's call; it keeps no
// state between calls.

#include "api/resource_records.h"
#include "desktop/handlers/handles_actions.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <vector>

namespace tavro_desktopclient {

class EditNameChangeViewModel;
class NameEditorViewModel;
class NameModel;

class NameEditorActionHandler : public HandlesActions<NameEditorActionTypes> {
public:
    explicit NameEditorActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    void process(const NameEditorOpenAction& action) const override;
    void process(const NameEditorCloseAction& action) const override;
    void process(const ViewResourceTypeAction& action) const override;
    void process(const UpdateSearchTextAction& action) const override;
    void process(const IsMatchCaseActiveAction& action) const override;
    void process(const IsWholeWordActiveAction& action) const override;
    void process(const IsExcludeMatchesActiveAction& action) const override;
    void process(const Show4CharNamesAction& action) const override;
    void process(const Show6CharNamesAction& action) const override;
    void process(const Show8CharNamesAction& action) const override;
    void process(const ShowUnicodeNamesAction& action) const override;
    void process(const ShowInputNamesAction& action) const override;
    void process(const ShowDescription1Action& action) const override;
    void process(const ShowDescription2Action& action) const override;
    void process(const ShowScrollEnablesAction& action) const override;
    void process(const ShowTrunkedNamesAction& action) const override;
    void process(const FillNameChangeViewModelAction& action) const override;
    void process(const UpdatePopupModelNameAction& action) const override;
    void process(const UpdateDescriptionTextAction& action) const override;
    void process(const ApplyResourceNameChangeAction& action) const override;
    void process(const RevertChangesAction& action) const override;
    void process(const PasteNamesAction& action) const override;
    void process(const ApplyNameEditorChangesAction& action) const override;
    void process(const ClearAllNameEditorChangesAction& action) const override;
    void process(const ResetResourceToDefaultAction& action) const override;
    void process(const ToggleCheckBoxesAction& action) const override;
    void process(const CopyNamesAction& action) const override;
    void process(const ExportNamesToXlsAction& action) const override;
    void process(const SetExportedMinTimerExpiredAction& action) const override;
    void process(const ImportExcelNamesAction& action) const override;
    void process(const CopyImportErrorsToClipboardAction& action) const override;
    void process(const GlobalDuplicateAlphaRequestAction& action) const override;
    void process(const ResourceDuplicateAlphaRequestAction& action) const override;

    // Whether a column of the names table is shown now; paste steps over
    // and copy drops the others.
    bool isColumnVisible(int column) const;
    // The first visible column after `column`, or -1.
    int nextVisibleColumn(int column) const;

    // The waterfall: a new text carried into the longer forms that still
    // read as the old one.
    void handleWaterfall(QString newText, QString oldText, int length) const;
    void handleInputWaterfall(QString newText, QString oldText, int length, bool unicodeFormat) const;
    void handleTrunkWaterfall(QString newText, QString oldText, int length, bool unicodeFormat) const;

    // One pasted line's records, appended to `records`.
    void PasteTextRow(std::vector<QuenbyMessages::Data::Resource>& records, QUuid nameModelId, int column,
                      QStringList fields) const;
    static QStringList splitTextRow(const QString& line);
    static QString resourceTypeText(int resourceType);

    // Clipboard lines beyond this are not pasted (the names table has at
    // most this many rows of one type).
    static constexpr int kMaximumPastedLines = 4096;

private:
    NameEditorViewModel* viewModel() const;
    EditNameChangeViewModel* popup() const;
    NameModel* nameModel(const QUuid& id) const;
};

} // namespace tavro_desktopclient
