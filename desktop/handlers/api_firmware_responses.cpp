// The device firmware window's rows: one per keypanel port, from the
// firmware list and its single updates.

#include "api/data_timeouts.h"
#include "api/firmware_messages.h"
#include "api/keypanel_messages.h"
#include "api/port_messages.h"
#include "desktop/handlers/api_port_action_handler.h"
#include "desktop/handlers/entity_matching.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_state.h"
#include "desktop/models/key_panel_firmware.h"

#include <QDebug>

namespace tavro_desktopclient {
namespace {

namespace QM = QuenbyMessages;

// Writes just the values the record carries: a record without an online flag or a firmware version
// leaves the row's earlier value standing. The list answer and the single update both finish a row
// through here.
void applyStatus(KeyPanelFirmware& row, const QM::Data::Port& record) {
    if (record.GetOnline()) row.setOnlineStatus(*record.GetOnline());
    if (record.GetFirmwareVersion()) row.setFirmwareVersion(QString::fromStdString(*record.GetFirmwareVersion()));
}

} // namespace

// A firmware row belongs to a port of the intercom itself; a record for a
// number without one names nothing the window can show.
QSharedPointer<KeyPanelFirmware>
ApiPortActionHandler::FirmwareRowOf(const QM::Data::Port& record, QSharedPointer<KeyAssignmentResource>& port) const {
    KeyAssignmentResource* const resource = entityContext()->find<KeyAssignmentResource>(
        matchesLocal<KeyAssignmentResource>(record.GetPortIndex(), ResourceType::POINT_TO_POINT));
    // Refused before anything is created, so a stray record leaves no row behind and the caller
    // sees null.
    if (!resource) {
        qWarning() << "Keypanel firmware for a port the intercom does not have ignored: port" << record.GetPortIndex();
        return nullptr;
    }
    // The lookup yields a plain pointer, while the row's setter takes a shared one, so the
    // resource is fetched again by id. The caller's port is filled only on this path and stays
    // empty when null is returned.
    port = entityContext()->byId<KeyAssignmentResource>(resource->id());
    // Rows are matched by the one-based number the callers store: port index 4 of a record is row
    // 5.
    const int number = resource->keyAssignmentIndex();
    if (KeyPanelFirmware* row =
            entityContext()->find<KeyPanelFirmware>([number](KeyPanelFirmware* f) { return f->portIndex() == number; }))
        return entityContext()->byId<KeyPanelFirmware>(row->id());
    // The new row has no port index yet. The caller has to set it at once, or the next record for
    // the same port would not find this row and would make a second one.
    return entityContext()->createAndAttach<KeyPanelFirmware>();
}

void ApiPortActionHandler::process(const QuenbyApiClient::KeyPanelFirmwareResponseAction& action) const {
    auto* state = singleton<ApplicationState>(entityContext());
    // The firmware window says so and offers to ask again; its rows stay.
    const bool failed = QM::IsDataTimeout(*action.message);
    if (failed) qWarning() << "The intercom did not send the keypanels' firmware in time";
    // Set on each answer and not just on failure, so an answer that arrives in time takes an
    // earlier failure back.
    singleton<ApplicationModel>(entityContext())->setFirmwareReadFailed(failed);
    for (const QM::Data::Port& record : action.message->GetPorts()) {
        const std::vector<QM::Data::KeyPanelInfo> panels = record.GetKeyPanelInfo();
        // Checked before the row is looked up, because that lookup may create one, and because the
        // reads of the first panel below need at least one.
        if (panels.empty()) {
            qWarning() << "Keypanel firmware without a keypanel ignored: port" << record.GetPortIndex();
            continue;
        }
        QSharedPointer<KeyAssignmentResource> port;
        const QSharedPointer<KeyPanelFirmware> row = FirmwareRowOf(record, port);
        if (!row) continue;
        row->setPortIndex(record.GetPortIndex() + 1);
        row->setKeyAssignmentResource(port);
        // The first keypanel stands for the whole port. A full answer replaces what the row held,
        // so a missing type becomes 0 and a missing text becomes empty.
        row->setKeyPanelType(static_cast<KeyPanelType::Type>(panels.front().GetDetectedKeypanelType().value_or(0)));
        row->setKeyPanelTypeAsString(
            QString::fromStdString(panels.front().GetDetectedKeypanelTypeText().value_or(std::string())));
        applyStatus(*row, record);
        state->keyPanelFirmwares()->add(row);
    }
}

void ApiPortActionHandler::process(const QuenbyApiClient::KeyPanelFirmwareUpdateAction& action) const {
    const QM::Data::Port& record = action.message->GetPort();
    QSharedPointer<KeyAssignmentResource> port;
    const QSharedPointer<KeyPanelFirmware> row = FirmwareRowOf(record, port);
    if (!row) return;
    row->setPortIndex(record.GetPortIndex() + 1);
    row->setKeyAssignmentResource(port);
    const std::vector<QM::Data::KeyPanelInfo> panels = record.GetKeyPanelInfo();
    // An update may concern the online state or version alone. Unlike the list answer, it leaves
    // the type and its text as they were when the record does not carry them.
    if (!panels.empty()) {
        if (const auto& type = panels.front().GetDetectedKeypanelType())
            row->setKeyPanelType(static_cast<KeyPanelType::Type>(*type));
        if (const auto& text = panels.front().GetDetectedKeypanelTypeText())
            row->setKeyPanelTypeAsString(QString::fromStdString(*text));
    }
    applyStatus(*row, record);
}

} // namespace tavro_desktopclient
