// The worst pictures of each kind the decoders meet, in time and peak memory: a 16-bit RGBA
// PNG of 100 megapixels made into a picker thumbnail, a 6-megapixel JPEG of two thousand
// progressive scans read for a gallery thumbnail, such scans behind a 100-megapixel frame
// header imported, and two 100-megapixel
// progressive JPEGs made into thumbnails at once by the picker's two workers. Each measured run is
// a process of its own (this program started again), so the peak of one run is not the generator's
// or another run's.
//   bench_decode_bounds [RUNS]   (default 1; prints medians)
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/child_run.h"
#include "platform/image.h"
#include "platform/photo_import.h"
#include "tests/platform/photo_fixtures.h"

namespace {

constexpr int kSide = 10000;  // 100 megapixels

void put32(std::string* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(v >> shift));
}

void chunk(std::string* png, const char* type, const std::string& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    const std::string body = type + data;
    *png += body;
    put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                           static_cast<uInt>(body.size()))));
}

// A kSide x kSide 16-bit RGBA PNG of a soft diagonal gradient: it compresses to some hundreds
// of kilobytes, as the planted photo of the report did.
std::string png16() {
    std::string png("\x89PNG\r\n\x1A\n", 8);
    std::string ihdr;
    put32(&ihdr, kSide);
    put32(&ihdr, kSide);
    ihdr += std::string("\x10\x06\x00\x00\x00", 5);  // 16 bits, RGBA, no interlace
    chunk(&png, "IHDR", ihdr);
    z_stream z{};
    deflateInit(&z, 9);
    std::string idat;
    std::vector<unsigned char> row(1 + static_cast<size_t>(kSide) * 8);
    std::vector<unsigned char> out(1 << 20);
    for (int y = 0; y < kSide; ++y) {
        row[0] = 0;
        for (int x = 0; x < kSide; ++x) {
            unsigned char* p = &row[1 + static_cast<size_t>(x) * 8];
            const unsigned v = static_cast<unsigned>((x + y) / 40);
            p[0] = static_cast<unsigned char>(v);
            p[2] = static_cast<unsigned char>(255 - v);
            p[4] = 128;
            p[6] = 255;
            p[1] = p[3] = p[5] = p[7] = 0;
        }
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == kSide ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            idat.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk(&png, "IDAT", idat);
    chunk(&png, "IEND", "");
    return png;
}

void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Writes the pictures into dir, in a child of its own, so the runs start no larger than it.
int makePictures(const std::string& d) {
    write(d + "/deep.png", png16());
    cairo_surface_t* small = photo_fixtures::photoLike(16, 16);
    const std::string scans = photo_fixtures::manyScanJpeg(small);
    const std::string tenScans = photo_fixtures::progressiveJpegOf(small, 2);
    cairo_surface_destroy(small);
    // stb_image reads only scans that hold the whole picture, so these are encoded at 6 MP.
    cairo_surface_t* wide = photo_fixtures::photoLike(3000, 2000);
    write(d + "/scans.jpg", photo_fixtures::manyScanJpeg(wide));
    cairo_surface_destroy(wide);
    write(d + "/huge_scans.jpg", photo_fixtures::withFrameSize(scans, kSide, kSide));
    write(d + "/huge_a.jpg", photo_fixtures::withFrameSize(tenScans, kSide, kSide));
    write(d + "/huge_b.jpg", photo_fixtures::withFrameSize(tenScans, kSide, kSide));
    std::printf("0 0\n");
    return 0;
}

// One measured run inside the child: prints its milliseconds and how many pictures came out.
int runChild(const std::string& what, const std::string& dir) {
    const auto start = std::chrono::steady_clock::now();
    int decoded = 0;
    const auto keep = [&](cairo_surface_t* s) {
        if (!s) return;
        ++decoded;
        cairo_surface_destroy(s);
    };
    if (what == "png16") {
        keep(platform::decodePhoto(dir + "/deep.png", 256));
    } else if (what == "scans") {
        keep(platform::loadImage(dir + "/scans.jpg", 512, 512));
    } else if (what == "header") {
        keep(platform::decodePhoto(dir + "/huge_scans.jpg", platform::kMaxImportedSide));
    } else if (what == "pair") {
        std::thread other([&] { keep(platform::decodePhoto(dir + "/huge_a.jpg", 256)); });
        keep(platform::decodePhoto(dir + "/huge_b.jpg", 256));
        other.join();
    } else if (what == "make") {
        return makePictures(dir);
    } else {
        return 1;
    }
    std::printf("%.3f %d\n", millisecondsSince(start), decoded);
    return 0;
}

struct Run {
    double ms = 0;
    double peakMb = 0;
    int decoded = 0;
};

// One run in a process of its own: its time and the pictures it decoded, as it prints them.
bool measure(const char* self, const char* what, const std::string& dir, Run* run) {
    bench::ChildRun child;
    if (!bench::runChild(self, what, dir, &child)) return false;
    if (std::sscanf(child.output.c_str(), "%lf %d", &run->ms, &run->decoded) != 2) return false;
    run->peakMb = child.peakMb;
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return runChild(argv[2], argv[3]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;

    char dir[] = "/tmp/vostrel_bench_decode_XXXXXX";
    if (!mkdtemp(dir)) {
        std::fprintf(stderr, "kein temporäres Verzeichnis\n");
        return 1;
    }
    const std::string d = dir;
    Run made;
    if (!measure("/proc/self/exe", "make", d, &made)) {
        std::fprintf(stderr, "die Testbilder ließen sich nicht schreiben\n");
        return 1;
    }

    const char* kinds[] = {"png16", "scans", "header", "pair"};
    const char* labels[] = {
        "16-bit RGBA PNG, 100 MP, thumbnail", "2,000-scan 6-MP JPEG, gallery thumbnail",
        "2,000 scans, 100-MP header, import", "two 100-MP progressive JPEGs at once"};
    constexpr int kKinds = 4;
    std::vector<double> ms[kKinds], mb[kKinds];
    int decoded[kKinds] = {};
    bool ok = true;
    for (int i = 0; i < runs && ok; ++i) {
        for (int k = 0; k < kKinds && ok; ++k) {
            Run run;
            ok = measure("/proc/self/exe", kinds[k], d, &run);
            ms[k].push_back(run.ms);
            mb[k].push_back(run.peakMb);
            decoded[k] = run.decoded;
        }
    }
    std::filesystem::remove_all(d);
    if (!ok) {
        std::fprintf(stderr, "ein Messlauf schlug fehl\n");
        return 1;
    }
    std::printf("median of %d runs each\n", runs);
    std::printf("%-44s %10s %14s %9s\n", "", "time ms", "peak RSS MB", "pictures");
    for (int k = 0; k < kKinds; ++k)
        std::printf("%-44s %10.1f %14.1f %9d\n", labels[k], median(ms[k]), median(mb[k]),
                    decoded[k]);
    return 0;
}
