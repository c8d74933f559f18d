/*
 * Generates a linked set of named resources whose size depends on one number. Matrices come first,
 * then resources with their items and table rows, and last the input names, which are joined to
 * port items through the index and the item map filled on the way. Every entity goes through
 * attach, which also counts it. The fill methods only hand the finished objects to lists, so they
 * can run on several lists.
 */
#include "testing/name-fixture/synthetic_name_intercom.h"

#include "desktop/models/resource_type.h"
#include "desktop/models/special_function_type.h"

#include <array>

namespace ardo_testing {

using namespace tavro_desktopclient;

namespace {

// Used as a count: special functions are numbered from 1 up to this value.
constexpr int specialFunctions = SpecialFunctionType::SPCL_SA;

// The kinds that share what the ports and special functions leave.
constexpr std::array otherKinds{ResourceType::PARTY_LINE,
                                ResourceType::IFB,
                                ResourceType::SPECIAL_LIST,
                                ResourceType::RELAY,
                                ResourceType::ISO,
                                ResourceType::UPL_RESOURCE,
                                ResourceType::AUTO_DIAL,
                                ResourceType::ASSIGNMENT_GROUP,
                                ResourceType::IFB_SPECIAL_LIST};

} // namespace

QString SyntheticNameIntercom::kindPrefix(int role) {
    switch (role) {
    case ResourceType::POINT_TO_POINT: return QStringLiteral("PORT");
    case ResourceType::PARTY_LINE: return QStringLiteral("PLIN");
    case ResourceType::IFB: return QStringLiteral("IFBS");
    case ResourceType::SPECIAL_LIST: return QStringLiteral("SLST");
    case ResourceType::RELAY: return QStringLiteral("RLAY");
    case ResourceType::ISO: return QStringLiteral("ISOS");
    case ResourceType::SPCL: return QStringLiteral("SPCL");
    case ResourceType::UPL_RESOURCE: return QStringLiteral("UPLR");
    case ResourceType::AUTO_DIAL: return QStringLiteral("DIAL");
    case ResourceType::ASSIGNMENT_GROUP: return QStringLiteral("AGRP");
    case ResourceType::IFB_SPECIAL_LIST: return QStringLiteral("IFSL");
    default: return QStringLiteral("RSRC");
    }
}

SyntheticNameIntercom::SyntheticNameIntercom(dravikclient::EntityContext& context, int names) : m_context(context) {
    // Added in index order, because addResource uses the matrix index as a position in m_matrices.
    addMatrix(0, QStringLiteral("LOCAL"));
    addMatrix(1, QStringLiteral("REMOTE"));

    const int ports = names / 3;
    // For 30,000 names: 10,000 ports and 12 special functions leave 19,988 to share. For 6 names
    // the difference is negative, so the other kinds get none.
    const int shared = qMax(0, names - ports - specialFunctions);
    for (int n = 1; n <= ports; ++n) addResource(ResourceType::POINT_TO_POINT, n, 0);
    // The second condition keeps small sets within the requested total: with 6 names there are 2
    // ports, so only 4 special functions are added.
    for (int n = 1; n <= specialFunctions && ports + n <= names; ++n) addResource(ResourceType::SPCL, n, 0);
    for (size_t k = 0; k < otherKinds.size(); ++k) {
        // The remainder goes one each to the first kinds: 19,988 over 9 kinds is 2,220 with 8
        // left, so the first eight get 2,221 and the last 2,220.
        const int count = shared / int(otherKinds.size()) + (int(k) < shared % int(otherKinds.size()) ? 1 : 0);
        for (int n = 1; n <= count; ++n) addResource(otherKinds[k], n, 0);
    }
    // These repeat the numbers of local ports, so only the matrix index tells the two apart in a
    // lookup. Below 100 names there are none.
    for (int n = 1; n <= names / 100; ++n) addResource(ResourceType::POINT_TO_POINT, n, 1);
    // Must follow the ports, since each input name looks up its port's item.
    for (int n = 1; n <= ports; ++n) addInputAlpha(n);
}

int SyntheticNameIntercom::countOf(int role) const { return m_counts.value(role); }

void SyntheticNameIntercom::addMatrix(int matrixIndex, const QString& name) {
    auto matrix = MatrixResource::create();
    matrix->setMatrixIndex(matrixIndex);
    matrix->setAlpha_4(name.left(4));
    matrix->setAlpha_6(name.left(6));
    matrix->setAlpha_8(name.left(8));
    matrix->setAlpha_8U(name.left(8));
    attach(matrix);
    m_matrices.append(matrix);
}

// Creates a resource and its item, and for the local matrix a row too. The matrix must already be
// in m_matrices, and kind, number and matrix are set before the resource enters m_index, which is
// searched by those three.
QSharedPointer<KeyAssignmentResource> SyntheticNameIntercom::addResource(int role, int number, int matrixIndex) {
    const QString prefix = kindPrefix(role);
    const QString digits = QString::number(number);
    auto resource = KeyAssignmentResource::create();
    resource->setRole(role);
    resource->setKeyAssignmentIndex(number);
    resource->setMatrixResource(m_matrices.at(matrixIndex));
    resource->setAlpha_4(prefix.left(1) + digits);
    resource->setAlpha_6(prefix.left(2) + digits);
    resource->setAlpha_8(prefix + digits);
    resource->setAlpha_8U(prefix + digits);
    resource->setTrunkedAlpha_8(QStringLiteral("T") + prefix + digits);
    resource->setDescription(QStringLiteral("%1 number %2").arg(prefix.toLower(), digits));
    // Gives a mix of flags: number 6 has both set, 7 has neither.
    resource->setIsScrollLocalSet(number % 2 == 0);
    resource->setIsScrollTrunkSet(number % 3 == 0);
    attach(resource);
    m_index.insert(resource);
    m_resources.append(resource);

    auto item = IntercomManagerItemViewModel::create();
    item->setKeyAssignmentResource(resource);
    attach(item);
    m_items.append(item);
    // The key is a raw pointer; it stays valid because m_resources holds the resource.
    m_itemOf.insert(resource.data(), item);

    // Remote resources get an item but no row, and countOf leaves them out.
    if (matrixIndex == 0) {
        auto row = NameModel::create();
        row->setIntercomManagerItemViewModel(item);
        attach(row);
        m_rows.append(row);
        ++m_counts[role];
    }
    return resource;
}

void SyntheticNameIntercom::addInputAlpha(int portNumber) {
    const QString digits = QString::number(portNumber);
    auto input = InputAlphaResource::create();
    input->setKeyAssignmentIndex(portNumber);
    input->setAlpha_4(QStringLiteral("I") + digits);
    input->setAlpha_6(QStringLiteral("IN") + digits);
    input->setAlpha_8(QStringLiteral("INPT") + digits);
    input->setAlpha_8U(QStringLiteral("INPT") + digits);
    attach(input);
    m_inputs.append(input);
    // An input name belongs to the port of that number on the local matrix,
    // never to a party line or IFB that shares the number.
    const auto port = m_index.find({ResourceType::POINT_TO_POINT, portNumber, 0});
    // If the map has no item for the port, value returns a null pointer and the input name stays
    // unjoined.
    if (const auto item = m_itemOf.value(port.data())) item->setInputAlphaResource(input);
}

void SyntheticNameIntercom::fillNameModels(NameModelProxyListModel& list) const {
    for (const auto& row : m_rows) list.add(row);
}

void SyntheticNameIntercom::fillApplicationState(ApplicationState& state) const {
    for (const auto& matrix : m_matrices) state.matrixResources()->add(matrix);
    for (const auto& item : m_items) state.intercomManagerItemViewModels()->add(item);
    for (const auto& input : m_inputs) state.inputAlphaResources()->add(input);
    fillNameModels(*state.nameModels());
    // The lists update on request, so all four are filled before the first flush.
    state.matrixResources()->flushUpdate();
    state.intercomManagerItemViewModels()->flushUpdate();
    state.inputAlphaResources()->flushUpdate();
    state.nameModels()->flushUpdate();
}

} // namespace ardo_testing
