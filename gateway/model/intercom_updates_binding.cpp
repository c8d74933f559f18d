/*
 * Connects the events of the communication side to the update methods of a root, one subscription
 * per event. Each handler turns the record pointer it is given into a reference and calls the
 * root's matching method on the thread that raised the event; no data is kept here. The tokens are
 * gathered in one list, and the subscriptions last as long as the caller holds it.
 */
#include "gateway/model/intercom_updates_binding.h"

#include "gateway/comm/intercom_configuration.h"
#include "gateway/model/intercom_configuration.h"

namespace ArdoVizedo::Model {

namespace Model = Tessel::Model;

EventTokenList subscribeRootToIntercom(ArdoComm::IntercomConfiguration& source, IntercomConfiguration& root) {
    // The handlers capture this plain pointer by value. It does not keep the root alive, so the
    // root has to outlive the returned tokens.
    IntercomConfiguration* target = &root;
    EventTokenList tokens;
    // The handlers dereference the record pointer at once, so an event must carry a record.
    tokens.push_back(source.ConfigurationChanged.Subscribe(
        [target](const Model::IntercomConfigurationModel* model) { target->updateConfiguration(*model); }));
    tokens.push_back(source.FrameTableChanged.Subscribe(
        [target](const Model::FrameTableModel* model) { target->updateFrameTable(*model); }));
    // Capabilities are published by an object of their own inside the source, so this subscription
    // is made there.
    tokens.push_back(source.Capabilities().CapabilitiesChanged.Subscribe(
        [target](const Model::IntercomCapabilitiesModel* model) { target->updateCapabilities(*model); }));
    // A list for matrix 0 may rebuild the root's entities, which the resource-list events further
    // down then look up by index.
    tokens.push_back(
        source.FunctionListChanged.Subscribe([target](std::uint8_t matrix, const Model::FunctionListModel* model) {
            target->setFunctionList(matrix, *model);
        }));
    tokens.push_back(source.FunctionChanged.Subscribe(
        [target](std::uint8_t matrix, const Model::FunctionModel* model) { target->updateFunction(matrix, *model); }));
    tokens.push_back(source.PortChanged.Subscribe(
        [target](std::uint16_t port, const Model::PortModel* model) { target->updatePort(port, *model); }));
    tokens.push_back(source.KeypanelChanged.Subscribe(
        [target](std::uint16_t port, std::uint8_t slot, const Model::KeypanelModel* model) {
            target->updateKeypanel(port, slot, *model);
        }));
    tokens.push_back(source.KeyChanged.Subscribe(
        [target](std::uint16_t port, std::uint8_t page, std::uint8_t key, const Model::KeyModel* model) {
            target->updateKey(port, page, key, *model);
        }));
    tokens.push_back(source.KeyActivityChanged.Subscribe(
        [target](std::uint16_t port, std::uint8_t slot, std::uint8_t key, const ArdoComm::KeyActivityModel* model) {
            target->updateKeyActivity(port, slot, key, *model);
        }));
    // The resource-list handlers end in updateEntity, which passes over a record whose index has
    // no entity.
    tokens.push_back(source.PartyLineChanged.Subscribe(
        [target](std::uint16_t index, const Model::PartyLineModel* model) { target->updatePartyLine(index, *model); }));
    tokens.push_back(source.IFBChanged.Subscribe(
        [target](std::uint16_t index, const Model::IFBModel* model) { target->updateIFB(index, *model); }));
    tokens.push_back(
        source.SpecialListChanged.Subscribe([target](std::uint16_t index, const Model::SpecialListModel* model) {
            target->updateSpecialList(index, *model);
        }));
    tokens.push_back(
        source.IFBSpecialListChanged.Subscribe([target](std::uint16_t index, const Model::IFBSpecialListModel* model) {
            target->updateIFBSpecialList(index, *model);
        }));
    tokens.push_back(source.AssignmentGroupChanged.Subscribe(
        [target](std::uint16_t index, const Model::AssignmentGroupModel* model) {
            target->updateAssignmentGroup(index, *model);
        }));
    tokens.push_back(source.IntercomSizeChanged.Subscribe(
        [target](const ArdoComm::IntercomSizeModel* model) { target->updateSizeStatistics(*model); }));
    return tokens;
}

} // namespace ArdoVizedo::Model
