// A driver for the fuzz targets without the fuzzer: runs the target's entry
// point once on every file named, or on every regular file in a folder named.
// The normal build links each target with it, so that a target that no longer
// builds, or that now fails on a seed or an earlier finding, shows in the
// test suite rather than at the next fuzzing run.
//   TARGET_replay FILE_OR_FOLDER...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool RunOn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot open %s\n", file.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    int files = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            std::vector<std::filesystem::path> inside;
            for (const auto& entry : std::filesystem::directory_iterator(arg, ec))
                if (entry.is_regular_file()) inside.push_back(entry.path());
            if (ec) {
                std::fprintf(stderr, "replay: cannot list %s\n", arg.c_str());
                ok = false;
            }
            std::sort(inside.begin(), inside.end());
            for (const auto& f : inside) ok &= RunOn(f), ++files;
        } else {
            ok &= RunOn(arg);
            ++files;
        }
    }
    std::printf("replay: %d inputs\n", files);
    // No input at all means the seeds went missing: that is a failure too.
    return ok && files > 0 ? 0 : 1;
}
