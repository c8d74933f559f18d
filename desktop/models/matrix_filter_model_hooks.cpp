#include "desktop/models/matrix_filter_model.h"

namespace tavro_desktopclient {

// QML reads the matrix indexes as a list of numbers, in the stored order.
QVariantList MatrixFilterModel::matrixIndexList() const {
    QVariantList indexes;
    indexes.reserve(m_matrixIndexList.size());
    for (const int index : m_matrixIndexList) indexes.append(index);
    return indexes;
}

} // namespace tavro_desktopclient
