/*
 * Cleans the player's nickname, keeps it in the key-value store and puts it on the player's
 * record. Raw text passes through WellFormed, which drops broken bytes, and then Clean, which
 * trims and cuts by code points rather than bytes. Load and Set both clean what they get and fall
 * back to the default name when nothing is left. The pointers to the store, the player and the
 * warning stream are optional, and they must be set before Load or Set is to use them.
 */
#include "game/profile/PlayerNickname.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "engine/services/KeyValueStore.h"
#include "engine/services/StorageError.h"
#include "game/core/KrakenData.h"

namespace game {

namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
size_t SequenceLength(std::string_view s) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t n = 0;
    unsigned cp = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are no text.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Expects exactly one code point. The zero-width U+200B and U+FEFF count as spaces, so a name made
// only of them is trimmed to nothing.
bool IsSpace(std::string_view seq) {
    if (seq.size() == 1) {
        const char c = seq[0];
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    // No-break, ideographic and the other common wide spaces.
    return seq == "\u00A0" || seq == "\u3000" || seq == "\u2002" || seq == "\u2003" ||
           seq == "\u2009" || seq == "\u200B" || seq == "\u202F" || seq == "\uFEFF";
}

}  // namespace

std::string PlayerNickname::WellFormed(std::string_view raw) {
    std::string out;
    for (size_t at = 0; at < raw.size();) {
        const size_t n = SequenceLength(raw.substr(at));
        // Skips one byte, not the length the lead promised, so that in E2 41 the letter A
        // survives.
        if (n == 0) {
            ++at;
            continue;
        }
        const std::string_view seq = raw.substr(at, n);
        at += n;
        const unsigned char c = static_cast<unsigned char>(seq[0]);
        if (n == 1 && (c < 0x20 || c == 0x7F)) {
            // A tab or line break becomes a space, so the words on either side stay apart.
            if (IsSpace(seq)) out += ' ';
            continue;
        }
        out += seq;
    }
    return out;
}

std::string PlayerNickname::Clean(std::string_view raw) {
    const std::string text = WellFormed(raw);
    // The views point into `text`, which must stay unchanged while they are in use. Being well
    // formed already, it never yields a length of 0, which would keep the loop from ending.
    std::vector<std::string_view> points;
    for (size_t at = 0; at < text.size();) {
        const size_t n = SequenceLength(std::string_view(text).substr(at));
        points.push_back(std::string_view(text).substr(at, n));
        at += n;
    }
    size_t first = 0;
    size_t last = points.size();
    while (first < last && IsSpace(points[first]))
        ++first;
    // The limit counts from the first kept point: 20 points with two leading spaces keep 2 up to
    // 18.
    last = std::min(last, first + kMaxCodePoints);
    // Trimmed after the cut too: a name cut at the limit may end in a space from inside it.
    while (last > first && IsSpace(points[last - 1]))
        --last;
    std::string out;
    for (size_t i = first; i < last; ++i)
        out += points[i];
    return out;
}

// Counts the bytes that do not continue a sequence, which equals the code points only for
// well-formed text.
size_t PlayerNickname::CodePoints(std::string_view utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

void PlayerNickname::Store(engine::KeyValueStore& store, std::string_view raw,
                           std::ostream& warnings) {
    // This temporary has no player, so Set only writes to the store, where a later Load finds the
    // name.
    PlayerNickname n;
    n.store = &store;
    n.warnings = &warnings;
    n.Set(raw);
}

void PlayerNickname::Load() {
    std::string stored;
    if (store) {
        try {
            stored = Clean(store->Get(kKey).value_or(""));
        } catch (const engine::StorageError& e) {
            (warnings ? *warnings : std::cerr)
                << "warning: the nickname could not be read: " << e.what() << "\n";
        }
    }
    name_ = stored.empty() ? std::string(kDefault) : stored;
    // Set directly and not through Apply, so loading does not call onApplied.
    if (player) player->Nickname = name_;
}

void PlayerNickname::Set(std::string_view raw) {
    const std::string cleaned = Clean(raw);
    name_ = cleaned.empty() ? std::string(kDefault) : cleaned;
    // Applied before the write, so a store that throws cannot hold the new name back.
    Apply();
    if (!store) return;
    try {
        if (cleaned.empty()) {
            store->Remove(kKey);
        } else {
            store->Set(kKey, cleaned);
        }
    } catch (const engine::StorageError& e) {
        (warnings ? *warnings : std::cerr)
            << "error: the nickname could not be saved: " << e.what() << "\n";
    }
}

void PlayerNickname::Apply() {
    if (!player) return;
    player->Nickname = name_;
    if (onApplied) onApplied();
}

}  // namespace game
