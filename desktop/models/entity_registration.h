#pragma once

namespace tavro_desktopclient {

// Registers the entity proxies and entities of module "App.Entity" 1.0 in the
// order of the registration table (built from the entity field lists).
void registerEntityTypes();

} // namespace tavro_desktopclient
