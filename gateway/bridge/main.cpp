// The gateway program "ardo-bridge".

#include "gateway/service/vizedo_service.h"

int main(int argc, char** argv) {
    ArdoVizedo::VizedoService service;
    return service.Run(argc, argv);
}
