#pragma once
// The names of the intercom's first matrix as an Excel workbook: one sheet
// per resource kind, a header row of column titles and one row per resource.
// The columns depend on the intercom's capabilities and options; an import
// finds them by their titles, so a workbook from another intercom, or one
// edited by hand, is read as far as its titles go.
//
// Thread safety: no state; the configuration is read under its lock.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "api/resource_records.h"
#include "gateway/model/resource_conversions.h"

namespace QuenbyMessages {
class ResourceListResponse;
}

namespace ArdoVizedo {

namespace Model {
class IntercomConfiguration;
}

// A cell of a name or description column that the import reads, holding no
// text (a number, a date, a boolean, a formula): not imported, and said so.
struct ExcelSkippedCell {
    std::uint8_t functionType;   // the sheet's, or InputAlpha for an input column
    std::uint16_t functionIndex; // the row's "Number" less one
    int field;                   // as a change result names it: 4-11 names, 12-13 descriptions
    std::string where;           // the sheet, row and column and what it holds, as the log says it
};

class ExcelUtility {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The workbook of the response's resources; empty when it cannot be built.
    static Bytes ExportResourceList(const QuenbyMessages::ResourceListResponse& resourceListResponse,
                                    const Model::IntercomConfiguration& configuration);
    // Resources of matrix 0 only; those of other matrices are left out.
    static Bytes ExportResourcesToExcel(const std::vector<QuenbyMessages::Data::Resource>& resources,
                                        const Model::IntercomConfiguration& configuration);
    // The changes the workbook's rows ask for, in sheet and row order, each
    // for matrix 0. Nothing for bytes that are not a workbook; rows whose
    // "Number" is not a number from 1 to 65536 are skipped. Cells of a name
    // or description column that hold no text are logged, and handed to
    // `skipped` when given.
    static std::vector<Model::FunctionChangePair>
    ImportResourcesFromExcel(std::span<const std::uint8_t> bytes, const Model::IntercomConfiguration& configuration,
                             std::vector<ExcelSkippedCell>* skipped = nullptr);
};

} // namespace ArdoVizedo
