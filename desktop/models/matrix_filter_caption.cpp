/*
 * Turns a list of matrix indexes into one short caption and writes it to the filter's button
 * whenever the indexes or the alpha length change. The wording is in the static caption(), which
 * needs no entity; refresh() feeds it the current values.
 */
#include "desktop/models/matrix_filter_caption.h"

namespace tavro_desktopclient {

// Connects but does not refresh: the button keeps its text until the first signal or call of
// refresh().
MatrixFilterCaption::MatrixFilterCaption(MatrixFilterModel* filter, ApplicationModel* application, MatrixName name,
                                         QObject* parent)
    : QObject(parent), filter_(filter), application_(application), name_(std::move(name)) {
    if (filter_) connect(filter_, &MatrixFilterModel::matrixIndexListChanged, this, &MatrixFilterCaption::refresh);
    if (application_)
        connect(application_, &ApplicationModel::applicationAlphaLengthChanged, this, &MatrixFilterCaption::refresh);
}

QString MatrixFilterCaption::caption(const QList<int>& indexes, AlphaFormat::Type length, const MatrixName& name) {
    if (indexes.isEmpty()) return QStringLiteral("All ICs");
    if (indexes.size() > 1) return QStringLiteral("Multi ...");
    return name ? name(indexes.first(), length) : QString();
}

void MatrixFilterCaption::refresh() {
    if (!filter_ || !application_) return;
    filter_->setButtonDisplayText(
        caption(filter_->matrixIndexListValue(), application_->applicationAlphaLength(), name_));
}

} // namespace tavro_desktopclient
