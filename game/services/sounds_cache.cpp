/*
 * Turns sounds into a fixed byte layout and back, and keeps a set of them in one folder. `write`
 * tests each sound with `can_store` before `encode`; `load` hands each file's bytes to `decode`,
 * which applies the same limits to what the header claims. Both directions share the header
 * offsets and byte helpers, so a change of layout has to be made in `encode` and `decode`
 * together. No state stays in memory between calls: the list file alone tells `load` what a
 * `write` completed.
 */
#include "game/services/sounds_cache.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/io/log.h"

namespace fellnest::sound_cache {

namespace {

constexpr char MAGIC[4] = {'F', 'N', 'S', 'D'};
// `decode` refuses any other value, so raising this makes `load` report Broken for folders already
// written.
constexpr std::uint16_t FORMAT_VERSION = 1;
// Four bytes of magic, two 16-bit and three 32-bit fields: 4 + 2 * 2 + 3 * 4 = 20, which is also
// where the samples begin.
constexpr std::size_t HEADER_BYTES = 20;
constexpr std::uint32_t FLAG_LOOP = 1;
// Far above anything the game makes; guards the size arithmetic against a nonsense header.
constexpr std::uint32_t MAX_RATE = 384000;
// With two channels of two bytes each this caps the samples at 2^28 * 4 = 2^30 bytes, which fits
// even a 32-bit size_t.
constexpr std::uint32_t MAX_FRAMES = 1u << 28;

void put_u16(char* p, std::uint16_t v) {
    p[0] = char(v & 0xff);
    p[1] = char(v >> 8);
}

void put_u32(char* p, std::uint32_t v) {
    // Lowest byte first whatever the machine's own order: 44100 is 0xAC44 and is stored as 44 AC
    // 00 00.
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xff);
}

std::uint16_t get_u16(const char* p) {
    // The cast to uint8_t has to come first: where char is signed, a byte such as 0xF0 would widen
    // to a negative number and set all the higher bits.
    return std::uint16_t(std::uint8_t(p[0]) | (std::uint16_t(std::uint8_t(p[1])) << 8));
}

std::uint32_t get_u32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(p[i])) << (8 * i);
    return v;
}

// A name read from names.txt becomes a file name in the folder, so it must stay a plain name.
bool usable_name(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::filesystem::path file_of(const std::filesystem::path& dir, std::string_view name) {
    std::string file(name);
    // Appended as text, so a dot in the name survives ("a.b" becomes "a.b.sample"), and no sound
    // file can collide with the list file.
    file += FILE_SUFFIX;
    return dir / file;
}

}  // namespace

std::filesystem::path folder(const std::filesystem::path& user_dir, std::string_view version) {
    std::string leaf(version.empty() ? std::string_view("0") : version);
    leaf += '-';
    leaf += std::to_string(CACHE_REVISION);
    return user_dir / "sound_cache" / leaf;
}

bool can_store(const Sound& sound) {
    // The last test matters because `encode` writes `pcm16.size()` samples but stores `frames()`
    // in the header, and `decode` rejects a file where the two disagree.
    return sound.format == SampleFormat::Int16 && (sound.channels == 1 || sound.channels == 2) &&
           sound.rate > 0 && std::uint32_t(sound.rate) <= MAX_RATE && !sound.empty() &&
           sound.frames() <= MAX_FRAMES && sound.pcm16.size() == sound.frames() * std::size_t(sound.channels);
}

// Checks nothing itself: a sound that fails `can_store` could have its channels, rate or frames
// cut by the casts below.
std::string encode(const Sound& sound) {
    const std::size_t samples = sound.pcm16.size();
    std::string bytes(HEADER_BYTES + samples * 2, '\0');
    char* p = bytes.data();
    std::memcpy(p, MAGIC, 4);
    put_u16(p + 4, FORMAT_VERSION);
    put_u16(p + 6, std::uint16_t(sound.channels));
    put_u32(p + 8, std::uint32_t(sound.rate));
    put_u32(p + 12, sound.loop ? FLAG_LOOP : 0u);
    put_u32(p + 16, std::uint32_t(sound.frames()));
    char* data = p + HEADER_BYTES;
    // Memory order already equals file order here, so one copy does; other machines split each
    // sample by hand.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(data, sound.pcm16.data(), samples * 2);
    } else {
        for (std::size_t i = 0; i < samples; ++i) put_u16(data + 2 * i, std::uint16_t(sound.pcm16[i]));
    }
    return bytes;
}

bool decode(std::string_view bytes, Sound& out) {
    // The size test comes first so that the magic and every header field can be read without
    // running past the end.
    if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), MAGIC, 4) != 0) return false;
    const char* p = bytes.data();
    const std::uint16_t version = get_u16(p + 4);
    const std::uint16_t channels = get_u16(p + 6);
    const std::uint32_t rate = get_u32(p + 8);
    const std::uint32_t flags = get_u32(p + 12);
    const std::uint32_t frames = get_u32(p + 16);
    // These limits must hold before the sizes are computed below, as they keep the multiplication
    // from overflowing.
    if (version != FORMAT_VERSION || (channels != 1 && channels != 2) || rate == 0 || rate > MAX_RATE ||
        frames == 0 || frames > MAX_FRAMES) {
        return false;
    }
    const std::size_t samples = std::size_t(frames) * channels;
    // Compared before `resize`, so the header cannot ask for more memory than the bytes at hand
    // justify. 1000 stereo frames need exactly 20 + 2000 * 2 = 4020 bytes.
    if (bytes.size() != HEADER_BYTES + samples * 2) return false;  // cut short, or more than one sound

    Sound s;
    s.rate = int(rate);
    s.channels = channels;
    s.format = SampleFormat::Int16;
    // Other flag bits are ignored, not refused.
    s.loop = (flags & FLAG_LOOP) != 0;
    s.pcm16.resize(samples);
    const char* data = p + HEADER_BYTES;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(s.pcm16.data(), data, samples * 2);
    } else {
        for (std::size_t i = 0; i < samples; ++i) s.pcm16[i] = std::int16_t(get_u16(data + 2 * i));
    }
    out = std::move(s);
    return true;
}

LoadResult load(FileSystem& fs, const std::filesystem::path& dir, std::vector<NamedSound>& out,
                std::string& why) {
    // Cleared before the first return, so `out` is empty for Absent as well.
    out.clear();
    const std::filesystem::path names_path = dir / NAMES_FILE;
    if (!fs.exists(names_path)) return LoadResult::Absent;
    std::string names;
    if (FsStatus r = fs.read_file(names_path, names); !r) {
        why = format_text("%s ließ sich nicht lesen: %s", NAMES_FILE, r.error);
        return LoadResult::Broken;
    }

    std::vector<NamedSound> loaded;
    std::string bytes;
    std::size_t start = 0;
    // A last name without a line feed moves `start` to size + 1 and ends the loop; after a final
    // line feed `start` equals the size, giving one empty name that is skipped.
    while (start <= names.size()) {
        std::size_t end = names.find('\n', start);
        if (end == std::string::npos) end = names.size();
        const std::string_view name(names.data() + start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        if (!usable_name(name)) {
            why = format_text("%s nennt den ungültigen Namen \"%s\"", NAMES_FILE, name);
            return LoadResult::Broken;
        }
        const std::filesystem::path path = file_of(dir, name);
        if (FsStatus r = fs.read_file(path, bytes); !r) {
            why = format_text("%s fehlt (%s)", path.filename().string(), r.error);
            return LoadResult::Broken;
        }
        auto sound = std::make_shared<Sound>();
        if (!decode(bytes, *sound)) {
            why = format_text("%s ist kein gespeicherter Klang", path.filename().string());
            return LoadResult::Broken;
        }
        // `name` is a view into `names`, so it is copied to outlive this call.
        loaded.push_back({std::string(name), std::move(sound)});
    }
    if (loaded.empty()) {
        why = format_text("%s nennt keinen Klang", NAMES_FILE);
        return LoadResult::Broken;
    }
    out = std::move(loaded);
    return LoadResult::Loaded;
}

FsStatus write(FileSystem& fs, const std::filesystem::path& dir, std::span<const NamedSound> sounds) {
    if (FsStatus r = fs.make_dirs(dir); !r) return r;
    const std::filesystem::path names_path = dir / NAMES_FILE;
    // From here until the new list is written the folder is no cache at all, so a sound file
    // rewritten half-way is never read under an old list.
    if (fs.exists(names_path)) {
        if (FsStatus r = fs.remove_file(names_path); !r) {
            return FsStatus::failure(format_text("%s: %s", NAMES_FILE, r.error));
        }
    }
    std::string names;
    for (const NamedSound& s : sounds) {
        // Tested one sound at a time, so files written before a refused sound stay in the folder,
        // unlisted.
        if (!usable_name(s.name) || !s.sound || !can_store(*s.sound)) {
            return FsStatus::failure(format_text("%s lässt sich nicht speichern", s.name));
        }
        const std::filesystem::path path = file_of(dir, s.name);
        if (WriteStatus w = fs.write_file(path, encode(*s.sound)); !w) {
            return FsStatus::failure(format_text("%s: %s", path.filename().string(), w.error));
        }
        // Put before every name but the first, so the list has no trailing line feed. With no
        // sounds at all the list is written empty, which `load` reports as Broken.
        if (!names.empty()) names += '\n';
        names += s.name;
    }
    // Every sound file is on stable storage (write_file syncs), so the list never names one that
    // could still be lost.
    if (WriteStatus w = fs.write_file(names_path, names); !w) {
        // A list cut short would name only some sounds; better none.
        if (w.failed_at == WriteStage::Write) fs.remove_file(names_path);
        return FsStatus::failure(format_text("%s: %s", NAMES_FILE, w.error));
    }
    return FsStatus::success();
}

}  // namespace fellnest::sound_cache
