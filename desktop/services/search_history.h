#pragma once
// The most recent distinct search texts, oldest first. A term carries its text
// (`searchTerm()`); the history decides which terms stay and tells the caller,
// through `removed`, every term it lets go, after the list is consistent again.

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavro_desktopclient {

template <class Term>
class SearchHistory {
public:
    using TermPointer = QSharedPointer<Term>;
    using RemovedCallback = std::function<void(const TermPointer&)>;

    explicit SearchHistory(qsizetype maxTerms) : maxTerms_(maxTerms) {}

    // Moves an equal text (same characters, case matters) to the newest
    // place under the new term; otherwise appends it and drops the oldest
    // term when the history is over its bound. Each term let go is reported
    // once the list no longer holds it.
    void add(const TermPointer& term, const RemovedCallback& removed) {
        if (!term) return;
        const QString text = term->searchTerm();
        for (qsizetype i = 0; i < terms_.size(); ++i) {
            if (terms_[i]->searchTerm() == text) {
                const TermPointer equal = terms_.takeAt(i);
                removed(equal);
                terms_.append(term);
                return;
            }
        }
        terms_.append(term);
        if (terms_.size() > maxTerms_) removed(terms_.takeFirst());
    }

    void clear() { terms_.clear(); }

    QStringList texts() const {
        QStringList result;
        result.reserve(terms_.size());
        for (const TermPointer& term : terms_) result.append(term->searchTerm());
        return result;
    }

    const QList<TermPointer>& terms() const { return terms_; }

private:
    QList<TermPointer> terms_;
    qsizetype maxTerms_;
};

} // namespace tavro_desktopclient
