// Built for the host at build time: the page's icons, drawn by the same code as the desktop's.
#include <iostream>
#include <string>

#include "app/platform/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write-icons FOLDER\n";
        return 2;
    }
    for (const int size : {192, 512}) {
        std::string problem;
        const std::string file = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        if (!app::WriteAppIcon(file, size, problem)) {
            std::cerr << "error: " << problem << "\n";
            return 2;
        }
    }
    return 0;
}
