#pragma once
// STUB: stands in for the resource search term entity of the desktop's entity
// models until they are merged here; it carries only the text that the user
// data service reads. Replace this header's users with the entity's header.

#include <QString>

namespace tavro_desktopclient {

class ResourceSearchTerm {
public:
    const QString& searchTerm() const { return searchTerm_; }
    void setSearchTerm(const QString& text) { searchTerm_ = text; }

private:
    QString searchTerm_;
};

} // namespace tavro_desktopclient
