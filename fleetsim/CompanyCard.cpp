/*
 * Models a smart card that answers command APDUs, and a fixed script of commands with the answers
 * a card of a given seed makes to them. answer() picks a handler by the instruction byte; the
 * handlers check the form of the command, then the card's state, and return data followed by two
 * status bytes. The selected file, the open challenge, the challenge count and the key flag carry
 * over from one command to the next, so answers depend on the order of the commands. File
 * contents, challenges and signatures are derived from the seed, so equal seeds and equal commands
 * since a reset give equal answers.
 */
#include "fleetsim/CompanyCard.h"

#include <algorithm>

namespace fleetsim {

namespace {

// The splitmix64 step: unsigned arithmetic that wraps by definition, so the result is the same on
// every platform.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// `n` bytes that depend on the seed, a purpose and the given bytes only.
CardBytes derived(std::uint32_t seed, std::uint64_t purpose, const CardBytes &input, std::size_t n)
{
    // The seed fills the upper half and the purpose the lower, so the same input gives unrelated
    // bytes for a file, a challenge and a signature. The input is folded in byte by byte, so its
    // order counts.
    std::uint64_t h = mix((std::uint64_t(seed) << 32) ^ purpose);
    for (std::uint8_t b : input)
        h = mix(h ^ b);
    CardBytes out;
    out.reserve(n);
    while (out.size() < n) {
        // Each round yields eight bytes, lowest first, and the last round is cut short: 25 bytes
        // take four rounds, the fourth giving one byte.
        h = mix(h);
        for (int i = 0; i < 8 && out.size() < n; ++i)
            out.push_back(static_cast<std::uint8_t>(h >> (8 * i)));
    }
    return out;
}

CardBytes withStatus(std::uint16_t sw, CardBytes data = {})
{
    // High byte first, as ISO 7816 sends it: 0x9000 becomes 90 00.
    data.push_back(static_cast<std::uint8_t>(sw >> 8));
    data.push_back(static_cast<std::uint8_t>(sw & 0xFF));
    return data;
}

// A short APDU taken apart: the command data and the length expected (-1 none; 0 means 256).
struct Parts
{
    CardBytes data;
    int le = -1;
};

bool parse(const CardBytes &apdu, Parts &p)
{
    if (apdu.size() < 4)
        return false;
    if (apdu.size() == 4)
        return true;
    // With exactly five bytes the fifth is the expected length, not a data length: 00 B0 00 00 19
    // asks for 25 bytes.
    if (apdu.size() == 5) {
        p.le = apdu[4] == 0 ? 256 : apdu[4];
        return true;
    }
    const std::size_t lc = apdu[4];
    // Only the exact sizes pass: with two data bytes, 7 without an expected length or 8 with one.
    // A zero data length, which would open an extended-length command, is refused.
    if (lc == 0 || apdu.size() < 5 + lc || apdu.size() > 6 + lc)
        return false;
    p.data.assign(apdu.begin() + 5, apdu.begin() + 5 + static_cast<std::ptrdiff_t>(lc));
    if (apdu.size() == 6 + lc)
        p.le = apdu.back() == 0 ? 256 : apdu.back();
    return true;
}

struct FileSpec
{
    std::uint16_t id;
    bool inApplication;
    std::size_t size;
};

// select() finds a file only while the card is in the matching place, the master file or the
// application; file() looks at the identifier alone. The script's read lengths must follow the
// sizes given here.
constexpr FileSpec kFiles[] = {
        {CompanyCard::FileIcc, false, 25},           {CompanyCard::FileIc, false, 8},
        {CompanyCard::FileApplication, true, 5},     {CompanyCard::FileCardCertificate, true, 194},
        {CompanyCard::FileCaCertificate, true, 194}, {CompanyCard::FileIdentification, true, 143},
};

// These values go into the hash, so renumbering them changes the derived bytes.
enum Purpose : std::uint64_t { PurposeFile = 1, PurposeChallenge = 2, PurposeSignature = 3 };

} // namespace

// Initialised at run time with this source file, so static initialisers of other source files must
// not count on it.
const CardBytes CompanyCard::kApplicationName{0xFF, 'S', 'M', 'R', 'D', 'T'};

CompanyCard::CompanyCard(std::uint32_t seed)
    : m_seed(seed)
{}

CardBytes CompanyCard::atr()
{
    // The last byte is the check byte, the XOR of those after the first: 80 ^ 80 ^ 01 = 01.
    return {0x3B, 0x80, 0x80, 0x01, 0x01};
}

void CompanyCard::reset()
{
    m_inApplication = false;
    m_currentFile = -1;
    m_challenge.clear();
    // The count restarts as well, so the challenges after a reset repeat those given before it.
    m_challenges = 0;
    m_keySet = false;
}

CardBytes CompanyCard::file(std::uint16_t id) const
{
    for (const FileSpec &f : kFiles)
        if (f.id == id) {
            CardBytes b = derived(m_seed, PurposeFile, {std::uint8_t(id >> 8), std::uint8_t(id)},
                                  f.size);
            // the application's identification starts with the card type: a company card
            if (id == FileApplication)
                b[0] = 0x04;
            return b;
        }
    return {};
}

CardBytes CompanyCard::answer(const CardBytes &apdu)
{
    // The handlers read apdu[2] and apdu[3] directly and depend on this minimum of four bytes.
    if (apdu.size() < 4)
        return withStatus(SwWrongLength);
    if (apdu[0] != 0x00)
        return withStatus(SwClaNotSupported);
    switch (apdu[1]) {
    case 0xA4:
        return select(apdu);
    case 0xB0:
        return readBinary(apdu);
    case 0x84:
        return getChallenge(apdu);
    case 0x88:
        return internalAuthenticate(apdu);
    case 0x82:
        return externalAuthenticate(apdu);
    case 0x22:
        return manageSecurityEnvironment(apdu);
    default:
        return withStatus(SwInsNotSupported);
    }
}

CardBytes CompanyCard::select(const CardBytes &apdu)
{
    Parts p;
    if (!parse(apdu, p) || p.data.empty())
        return withStatus(SwWrongLength);
    const std::uint8_t p1 = apdu[2];
    if (p1 == 0x04) {
        if (p.data != kApplicationName)
            return withStatus(SwFileNotFound);
        // Entering the application drops the selected file, so a read needs a new selection. A
        // selection that fails leaves the state as it was.
        m_inApplication = true;
        m_currentFile = -1;
        return withStatus(SwOk);
    }
    if (p.data.size() != 2)
        return withStatus(SwWrongLength);
    const auto id = static_cast<std::uint16_t>((p.data[0] << 8) | p.data[1]);
    if (p1 == 0x00 && id == 0x3F00) {
        m_inApplication = false;
        m_currentFile = -1;
        return withStatus(SwOk);
    }
    if (p1 != 0x02)
        return withStatus(SwWrongP1P2);
    // The place must match too: C100 selected before the application answers SwFileNotFound.
    for (const FileSpec &f : kFiles)
        if (f.id == id && f.inApplication == m_inApplication) {
            m_currentFile = id;
            return withStatus(SwOk);
        }
    return withStatus(SwFileNotFound);
}

CardBytes CompanyCard::readBinary(const CardBytes &apdu)
{
    Parts p;
    if (!parse(apdu, p) || !p.data.empty() || p.le < 0)
        return withStatus(SwWrongLength);
    if (m_currentFile < 0)
        return withStatus(SwNoCurrentEf);
    const CardBytes content = file(static_cast<std::uint16_t>(m_currentFile));
    // The offset has 15 bits, seven from P1 and eight from P2: 01 02 means 258. P1's top bit marks
    // another form of the command, which is refused.
    const std::size_t offset = (std::size_t(apdu[2] & 0x7F) << 8) | apdu[3];
    if ((apdu[2] & 0x80) != 0 || offset >= content.size())
        return withStatus(SwWrongP1P2);
    // The check above keeps the subtraction from wrapping. Asking for 256 bytes at offset 100 of a
    // 194-byte file gives 94 and SwEndOfFile.
    const std::size_t n = std::min<std::size_t>(std::size_t(p.le), content.size() - offset);
    CardBytes data(content.begin() + static_cast<std::ptrdiff_t>(offset),
                   content.begin() + static_cast<std::ptrdiff_t>(offset + n));
    return withStatus(n < std::size_t(p.le) ? SwEndOfFile : SwOk, std::move(data));
}

CardBytes CompanyCard::getChallenge(const CardBytes &apdu)
{
    Parts p;
    if (!parse(apdu, p) || !p.data.empty() || p.le != 8)
        return withStatus(SwWrongLength);
    // The count is the hash's input, so successive challenges vary yet can be repeated by a card
    // of the same seed. A new challenge replaces one still open.
    ++m_challenges;
    m_challenge = derived(m_seed, PurposeChallenge,
                          {std::uint8_t(m_challenges >> 24), std::uint8_t(m_challenges >> 16),
                           std::uint8_t(m_challenges >> 8), std::uint8_t(m_challenges)},
                          8);
    return withStatus(SwOk, m_challenge);
}

CardBytes CompanyCard::internalAuthenticate(const CardBytes &apdu)
{
    Parts p;
    if (!parse(apdu, p) || p.data.size() != 16 || p.le < 0)
        return withStatus(SwWrongLength);
    // The key must have been named by MANAGE SECURITY ENVIRONMENT since the last reset; selecting
    // files does not undo that.
    if (!m_keySet)
        return withStatus(SwConditionsNotMet);
    // stands for the card's signature over the vehicle unit's challenge
    return withStatus(SwOk, derived(m_seed, PurposeSignature, p.data, 128));
}

CardBytes CompanyCard::externalAuthenticate(const CardBytes &apdu)
{
    Parts p;
    if (!parse(apdu, p) || p.data.size() != 128 || p.le >= 0)
        return withStatus(SwWrongLength);
    // Needs both the key and an open challenge, so a second authentication without a new GET
    // CHALLENGE is answered with SwConditionsNotMet.
    if (!m_keySet || m_challenge.empty())
        return withStatus(SwConditionsNotMet);
    // a challenge answers one authentication only
    m_challenge.clear();
    return withStatus(SwOk);
}

CardBytes CompanyCard::manageSecurityEnvironment(const CardBytes &apdu)
{
    Parts p;
    if (!parse(apdu, p) || p.le >= 0)
        return withStatus(SwWrongLength);
    if (apdu[2] != 0xC1 || apdu[3] != 0xB6)
        return withStatus(SwWrongP1P2);
    // The data is 83 08 followed by an eight-byte key reference, ten bytes in all; the reference
    // itself is not kept.
    if (p.data.size() != 10 || p.data[0] != 0x83 || p.data[1] != 0x08)
        return withStatus(SwWrongData);
    m_keySet = true;
    return withStatus(SwOk);
}

const std::vector<CardBytes> &AuthenticationScript::commands()
{
    // The order matters: the application comes before the certificates in it, the key before both
    // authentications, and the challenge before the external one.
    static const std::vector<CardBytes> script = [] {
        std::vector<CardBytes> s;
        auto selectId = [](std::uint16_t id) {
            return CardBytes{0x00, 0xA4, 0x02, 0x0C, 0x02, std::uint8_t(id >> 8), std::uint8_t(id)};
        };
        s.push_back(selectId(CompanyCard::FileIcc));
        s.push_back({0x00, 0xB0, 0x00, 0x00, 0x19});
        CardBytes app{0x00, 0xA4, 0x04, 0x0C, std::uint8_t(CompanyCard::kApplicationName.size())};
        app.insert(app.end(), CompanyCard::kApplicationName.begin(),
                   CompanyCard::kApplicationName.end());
        s.push_back(app);
        s.push_back(selectId(CompanyCard::FileCardCertificate));
        // 0xC2 is 194, the certificate's whole size, so the answer ends in SwOk and not
        // SwEndOfFile.
        s.push_back({0x00, 0xB0, 0x00, 0x00, 0xC2});
        s.push_back(selectId(CompanyCard::FileCaCertificate));
        s.push_back({0x00, 0xB0, 0x00, 0x00, 0xC2});
        // the vehicle unit's key for the card's answers
        s.push_back({0x00, 0x22, 0xC1, 0xB6, 0x0A, 0x83, 0x08, 0xFD, 0x56, 0x55, 0x30, 0x30, 0x30,
                     0x30, 0x31});
        // the vehicle unit's challenge and the card's key
        s.push_back({0x00, 0x88, 0x00, 0x00, 0x10, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66,
                     0x77, 0x88, 0x01, 0x43, 0x4F, 0x4D, 0x50, 0x41, 0x4E, 0x59, 0x80});
        s.push_back({0x00, 0x84, 0x00, 0x00, 0x08});
        // 0x80 announces the 128 bytes added below; no expected length follows, as
        // externalAuthenticate() refuses one.
        CardBytes ext{0x00, 0x82, 0x00, 0x00, 0x80};
        for (int i = 0; i < 128; ++i)
            ext.push_back(static_cast<std::uint8_t>(0xA5 ^ i));
        s.push_back(ext);
        return s;
    }();
    return script;
}

AuthenticationScript::AuthenticationScript(std::uint32_t expectedSeed)
{
    CompanyCard card(expectedSeed);
    // One card takes all the commands in turn, so each stored answer includes the effect of the
    // steps before it.
    for (const CardBytes &c : commands())
        m_answers.push_back(card.answer(c));
}

bool AuthenticationScript::expected(std::size_t step, const CardBytes &answer) const
{
    // The bound is tested first, so a step past the end never indexes the answers. Data and status
    // bytes must both match.
    return step < m_answers.size() && m_answers[step] == answer;
}

} // namespace fleetsim
