#pragma once

#include "desktop/models/application_model.h"
#include "desktop/models/matrix_filter_model.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace tavro_desktopclient {

// Keeps the caption of a matrix filter's button in step with its matrix
// indexes and with the application's alpha length: "All ICs" while no index
// is selected, the selected matrix's name in the current alpha length, or
// "Multi ..." for several. Holds neither entity: it stops when either goes.
// Main thread only, like the entities it follows.
class MatrixFilterCaption : public QObject {
    Q_OBJECT

public:
    // The name of the first matrix resource with that matrix index, in that
    // alpha form; empty when there is none.
    using MatrixName = std::function<QString(int matrixIndex, AlphaFormat::Type length)>;

    MatrixFilterCaption(MatrixFilterModel* filter, ApplicationModel* application, MatrixName name,
                        QObject* parent = nullptr);

    static QString caption(const QList<int>& indexes, AlphaFormat::Type length, const MatrixName& name);

    // Rebuilds the caption now (also after the matrix names changed).
    void refresh();

private:
    QPointer<MatrixFilterModel> filter_;
    QPointer<ApplicationModel> application_;
    MatrixName name_;
};

} // namespace tavro_desktopclient
