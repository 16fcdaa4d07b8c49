#pragma once
// The company card of a remote tachograph download as a model: its files and its answers to the
// commands a vehicle unit sends it while the two authenticate each other. Plain ISO 7816 short
// APDUs and status words; no real keys: what stands for a signature is derived from the
// challenge and the model's seed, so that a card of another seed answers differently.
//
// One model serves both ends of the tests: the vehicle unit of the emulator checks each answer
// against the answer of its own copy of the model, and the tests' virtual card answers from one.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fleetsim {

using CardBytes = std::vector<std::uint8_t>; // an APDU, an answer, a file

class CompanyCard
{
public:
    // The seed of the demo account's company card: the emulator's vehicles expect this card.
    static constexpr std::uint32_t kDemoSeed = 0x4B415254;

    // Status words.
    static constexpr std::uint16_t SwOk = 0x9000;
    static constexpr std::uint16_t SwEndOfFile = 0x6282; // fewer bytes than asked for
    static constexpr std::uint16_t SwWrongLength = 0x6700;
    static constexpr std::uint16_t SwNoCurrentEf = 0x6986;      // READ BINARY without a file
    static constexpr std::uint16_t SwConditionsNotMet = 0x6985; // authentication out of order
    static constexpr std::uint16_t SwWrongData = 0x6A80;
    static constexpr std::uint16_t SwFileNotFound = 0x6A82;
    static constexpr std::uint16_t SwWrongP1P2 = 0x6B00; // offset beyond the file
    static constexpr std::uint16_t SwInsNotSupported = 0x6D00;
    static constexpr std::uint16_t SwClaNotSupported = 0x6E00;

    // File identifiers. The elementary files 0002 and 0005 lie in the master file; the others in
    // the application selected by kApplicationName.
    static constexpr std::uint16_t FileIcc = 0x0002;
    static constexpr std::uint16_t FileIc = 0x0005;
    static constexpr std::uint16_t FileApplication = 0x0501;
    static constexpr std::uint16_t FileCardCertificate = 0xC100;
    static constexpr std::uint16_t FileCaCertificate = 0xC108;
    static constexpr std::uint16_t FileIdentification = 0x0520;
    static const CardBytes kApplicationName; // FF 'S' 'M' 'R' 'D' 'T'

    explicit CompanyCard(std::uint32_t seed = kDemoSeed);

    std::uint32_t seed() const { return m_seed; }
    // 3B 80 80 01 01: T=0 and T=1 offered.
    static CardBytes atr();
    // The answer to one command APDU: response data followed by the two status bytes. The card's
    // state (the selected file, the last challenge) moves on as a card's would.
    CardBytes answer(const CardBytes &apdu);
    // Power off or reset: the master file selected, no challenge given.
    void reset();
    // The bytes of a file; empty for an identifier the card does not hold.
    CardBytes file(std::uint16_t id) const;

private:
    CardBytes select(const CardBytes &apdu);
    CardBytes readBinary(const CardBytes &apdu);
    CardBytes getChallenge(const CardBytes &apdu);
    CardBytes internalAuthenticate(const CardBytes &apdu);
    CardBytes externalAuthenticate(const CardBytes &apdu);
    CardBytes manageSecurityEnvironment(const CardBytes &apdu);

    std::uint32_t m_seed;
    bool m_inApplication = false;
    int m_currentFile = -1; // the selected elementary file, -1 none
    CardBytes m_challenge;  // the last GET CHALLENGE's bytes; empty when none is open
    std::uint32_t m_challenges = 0;
    bool m_keySet = false; // MANAGE SECURITY ENVIRONMENT has named the other side's key
};

// The fixed authentication script a vehicle unit runs against the company card, and the check of
// each answer against a card of the expected seed answering the same commands in order.
class AuthenticationScript
{
public:
    explicit AuthenticationScript(std::uint32_t expectedSeed = CompanyCard::kDemoSeed);

    // The command APDUs, in order.
    static const std::vector<CardBytes> &commands();
    std::size_t size() const { return commands().size(); }
    const CardBytes &command(std::size_t step) const { return commands()[step]; }
    // What the expected card answers to the command of that step (after the steps before it).
    const CardBytes &expectedAnswer(std::size_t step) const { return m_answers[step]; }
    // True when `answer` is exactly that; false for a step past the script.
    bool expected(std::size_t step, const CardBytes &answer) const;

private:
    std::vector<CardBytes> m_answers;
};

} // namespace fleetsim
