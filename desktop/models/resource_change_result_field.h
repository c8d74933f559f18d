#pragma once

#include "desktop/models/resource_type.h"

namespace tavro_desktopclient {

// The field code a resource change result entry shows for a gateway report.
// The gateway numbers an input name's four forms like a name's (4 to 7); the
// desktop tells them apart as 21 to 24. Every other code stays as reported.
constexpr int resourceChangeResultField(int resourceType, int gatewayField) {
    constexpr int firstNameField = 4;
    constexpr int lastNameField = 7;
    constexpr int inputNameOffset = 17;
    const bool inputNameForm = gatewayField >= firstNameField && gatewayField <= lastNameField;
    return resourceType == ResourceType::INPUT_NAME && inputNameForm ? gatewayField + inputNameOffset : gatewayField;
}

} // namespace tavro_desktopclient
