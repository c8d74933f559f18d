// The simulated intercom's functions: default names, descriptions, scroll
// flags and colour ramps of every resource list.

#include "gateway/clients/mock_virtual_intercom_client.h"

#include "gateway/model/color_configuration.h"
#include "gateway/model/resource_conversions.h"

#include <array>
#include <string>

namespace ArdoVizedo {

namespace {

using Tessel::Model::FunctionListModel;
using Tessel::Model::FunctionModel;
namespace Types = Tessel::Model::IntercomDefinitions;

struct Rgb {
    std::uint8_t red, green, blue;
};

// The byte order of the packed value is left to packRgb, so this code does not depend on it.
std::uint32_t packed(const Rgb& colour) { return Model::packRgb(colour.red, colour.green, colour.blue); }

/// start + trunc((end - start) * i / n), the fraction in single precision.
std::uint8_t ramp(std::uint8_t start, std::uint8_t end, std::uint16_t index, std::uint16_t count) {
    // The count must not be 0, which holds because the caller loops over index < count. The
    // fraction stays below 1, so the last function comes close to the end colour without reaching
    // it. Truncation is towards the start: from 255 to 225 with 12 functions, index 11 gives
    // -27.5, cut to -27, so 228.
    const float fraction = static_cast<float>(index) / static_cast<float>(count);
    const int step = static_cast<int>(static_cast<float>(end - start) * fraction);
    return static_cast<std::uint8_t>(start + step);
}

/// The default alphas of a function, with their Tarnel flag not set.
void setDefaultAlphas(FunctionModel& function, std::uint8_t matrixIndex) {
    const auto alphas = Model::MakeDefaultAlphas(matrixIndex, function.functionType(), function.functionIndex(), false);
    for (const auto& [size, text] : alphas) function.alpha(size).text = text;
}

/// The default alphas with their first character replaced by "R", as trunked alphas.
void setTrunkedAlphas(FunctionModel& function) {
    // The matrix index is fixed at 0 here, so the trunked alphas do not depend on the matrix. A
    // text such as "IFB1" would become "RFB1"; an empty one stays empty, since it has no first
    // character to replace.
    const auto alphas = Model::MakeDefaultAlphas(0, function.functionType(), function.functionIndex(), false);
    for (const auto& [size, text] : alphas) {
        std::string trunked = text.value();
        if (!trunked.empty()) trunked[0] = 'R';
        function.trunkedAlpha(size).text = trunked;
    }
}

using Record = Tessel::Model::IntercomConfigurationModel;

/// One resource list with its count and the colour ramp of its functions.
struct FunctionRamp {
    // The type and the count member of a row must belong together: the type selects the list and
    // the member says how many functions it gets.
    std::uint8_t type;
    Tessel::Model::OptionalU16 Record::*count;
    Rgb start, end;
};

// The array size is written out, so it must change with the rows. Removing a row without lowering
// the 9 would leave a zeroed row whose null member pointer SimulateFunctions would then follow.
// Equal start and end colours, as for the special lists, give every function the same colour.
constexpr std::array<FunctionRamp, 9> kFunctionRamps = {{
    {Types::Port, &Record::portCount, {0, 128, 128}, {0, 255, 128}},
    {Types::PartyLine, &Record::partyLineCount, {255, 120, 255}, {95, 14, 120}},
    {Types::SpecialList, &Record::specialListCount, {179, 255, 102}, {179, 255, 102}},
    {Types::IFB, &Record::ifbCount, {255, 80, 80}, {225, 147, 111}},
    {Types::IFBSL, &Record::ifbSpecialListCount, {192, 96, 0}, {220, 176, 144}},
    {Types::AssignmentGroup, &Record::assignmentGroupCount, {0, 0, 0}, {64, 64, 64}},
    {Types::Relay, &Record::gpiOutputCount, {184, 0, 184}, {184, 255, 184}},
    {Types::ISO, &Record::isoCount, {192, 192, 0}, {255, 255, 152}},
    {Types::UPLResource, &Record::uplResourceCount, {128, 128, 192}, {128, 199, 241}},
}};

// The resource types that the second matrix names, ten functions each.
constexpr std::array<std::uint8_t, 8> kTrunkTypes = {Types::Port,  Types::PartyLine,  Types::SpecialList,
                                                     Types::IFB,   Types::IFBSL,      Types::ISO,
                                                     Types::Relay, Types::UPLResource};

// Inclusive bound: types 0 to 14 make 15 lists per matrix.
constexpr std::uint8_t kLastListType = 14;

} // namespace

// The names of all matrices sit in one list of matrix 0, where the function index is the matrix
// number. With two matrices the list holds functions 0 and 1.
void MockVirtualIntercomClient::SimulateMatrixNames() {
    FunctionListModel list(Types::MatrixName);
    list.functionCount = matrixCount_;
    for (std::uint16_t matrix = 0; matrix < matrixCount_; ++matrix) {
        FunctionModel function(Types::MatrixName, matrix);
        setDefaultAlphas(function, 0);
        function.description() = std::string("MatrixDescription");
        function.extendedDescription() = std::string("MatrixExtendedDescription");
        list.setFunction(matrix, function);
    }
    GetIntercomConfiguration().setFunctionList(0, list);
}

// Comes before the steps that fill lists, so that their contents are written after these blank
// ones. Two matrices receive 30 lists.
void MockVirtualIntercomClient::SimulateFunctionLists() {
    for (std::uint16_t matrix = 0; matrix < matrixCount_; ++matrix) {
        for (std::uint8_t type = 0; type <= kLastListType; ++type) {
            FunctionListModel list(type);
            list.backgroundColor = 0;
            list.textColor = 0;
            GetIntercomConfiguration().setFunctionList(static_cast<std::uint8_t>(matrix), list);
        }
    }
}

void MockVirtualIntercomClient::SimulateSpecialFunction() {
    FunctionListModel list(Types::SPCL);
    list.backgroundColor = packed({255, 255, 160});
    list.textColor = packed({0, 0, 0});
    GetIntercomConfiguration().setFunctionList(0, list);
    // Only the background of function 0 is set; its other attributes stay unset in this record.
    FunctionModel function(Types::SPCL, 0);
    function.backgroundColor() = packed({128, 192, 255});
    GetIntercomConfiguration().updateFunction(0, function);
}

// Reads the counts with value(), so StoreProfile must have stored each of them first; an unset
// count throws.
void MockVirtualIntercomClient::SimulateFunctions() {
    for (const FunctionRamp& row : kFunctionRamps) {
        const std::uint16_t count = (record_.*row.count).value();
        FunctionListModel list(row.type);
        list.functionCount = count;
        // The count alone first, so the model sizes the list and creates the resources.
        GetIntercomConfiguration().setFunctionList(0, list);
        for (std::uint16_t index = 0; index < count; ++index) {
            FunctionModel function(row.type, index);
            setDefaultAlphas(function, 0);
            setTrunkedAlphas(function);
            // Relies on setDefaultAlphas having written the text of size 3. That text also forms
            // the start of both descriptions.
            const std::string name = function.alpha(3).text.value();
            function.description() = name + "Desc";
            function.extendedDescription() = name + "ExtDesc";
            function.localScroll() = false;
            function.trunkScroll() = false;
            function.tesselEditScroll() = false;
            function.tramselScroll() = false;
            function.latchDisable() = false;
            const Rgb background = {ramp(row.start.red, row.end.red, index, count),
                                    ramp(row.start.green, row.end.green, index, count),
                                    ramp(row.start.blue, row.end.blue, index, count)};
            function.backgroundColor() = packed(background);
            // The choice looks at the red part alone. With 10 party lines, function 5 has red 175
            // and gets dark text, while function 8 has 127 and gets light text. Ports have red 0
            // throughout, so their text is light.
            function.textColor() = background.red < 128 ? packed({249, 249, 249}) : packed({16, 16, 16});
            list.setFunction(index, function);
        }
        // The second call brings the functions themselves, collected above, in one go.
        GetIntercomConfiguration().setFunctionList(0, list);
    }
}

// Turns on two of the scroll flags that SimulateFunctions stored as false for the ports. Run
// before that step, the flags would end up false. Default alphas, descriptions and colours are
// left unset in these records.
void MockVirtualIntercomClient::SimulatePortFunctions() {
    FunctionListModel list(Types::Port);
    const std::uint16_t ports = record_.portCount.value();
    for (std::uint16_t index = 0; index < ports; ++index) {
        FunctionModel function(Types::Port, index);
        setTrunkedAlphas(function);
        function.localScroll() = true;
        function.tesselEditScroll() = true;
        function.tramselScroll() = false;
        function.trunkScroll() = false;
        function.latchDisable() = false;
        list.setFunction(index, function);
    }
    GetIntercomConfiguration().setFunctionList(0, list);
}

// Input alphas have no row in the ramp table, so they are written here one at a time, one for each
// port.
void MockVirtualIntercomClient::SimulateInputAlphas() {
    const std::uint16_t ports = record_.portCount.value();
    for (std::uint16_t index = 0; index < ports; ++index) {
        FunctionModel function(Types::InputAlpha, index);
        setDefaultAlphas(function, 0);
        GetIntercomConfiguration().updateFunction(0, function);
    }
}

void MockVirtualIntercomClient::SimulateTrunkFunctions() {
    // Starts at 1 because matrix 0 is filled by the steps before, so a simulation of one matrix
    // does nothing here. Each further matrix gets 8 types of 10 functions, 80 in all, whatever the
    // counts in record_ say.
    for (std::uint16_t matrix = 1; matrix < matrixCount_; ++matrix) {
        const auto matrixIndex = static_cast<std::uint8_t>(matrix);
        for (const std::uint8_t type : kTrunkTypes) {
            for (std::uint16_t index = 0; index < 10; ++index) {
                FunctionModel function(type, index);
                // Here the alphas are made for the matrix itself and not for matrix 0, so they can
                // differ from those of the local functions.
                setDefaultAlphas(function, matrixIndex);
                GetIntercomConfiguration().updateFunction(matrixIndex, function);
            }
        }
    }
}

} // namespace ArdoVizedo
