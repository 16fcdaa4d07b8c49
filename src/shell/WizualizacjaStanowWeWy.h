#pragma once

#include "core/DateTime.h"
#include "core/ListaIndeks.h"
#include "core/StartupSequence.h"
#include "core/ZdarzenieStare.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// One state (state 1, state 0 or the signal itself) of a signal definition: shown or not, bits
// 1..4 of its display word one byte each, the word, its name (20) and its icon.
struct TStanDefinicji
{
    bool Pokazany = false;
    std::array<std::uint8_t, 4> Bity{};
    std::int32_t Slowo = 0;
    QString Nazwa;
    std::int32_t Ikona = 0;
};

// A definition entry: kind (RJ; 0 = a free entry) and number (IDN), with its three states.
struct TWpisDefinicji
{
    std::uint8_t Rodzaj = 0;
    std::uint8_t Numer = 0;
    TStanDefinicji Stan1, Stan0, Sygnal;
};

// An analog range: its limits (the low and the second byte of A0 times 4; -1 marks a free range),
// the used marker, bit 1 of A1, A1, the name N1 and the icon I1.
struct TZakresAnalogowy
{
    std::int32_t Dolna = -1;
    std::int32_t Gorna = 0;
    std::uint8_t Uzyty = 0;
    std::uint8_t Bit1 = 0;
    std::int32_t A1 = 0;
    QString Nazwa;
    std::int32_t Ikona = 0;
};

// An analog input: bits 16..23 of A0 of the last range stored for it, and its 20 ranges.
struct TWejscieAnalogowe
{
    static constexpr int kZakresy = 20;
    std::uint8_t Znacznik = 0;
    std::array<TZakresAnalogowy, kZakresy> Zakresy{};
};

// The signal definitions of one vehicle, kept until the program ends.
struct TDefinicjeSygnalow
{
    static constexpr int kWpisy = 32;
    std::int32_t Klucz = 0;
    std::uint8_t Bajt0 = 0, Bajt1 = 1;
    std::array<TWpisDefinicji, kWpisy> Wpisy{};
    std::array<TWejscieAnalogowe, 4> Analogi{};
    TDateTime OczekujeOd = 0; // 0: loaded, or given up
    std::int32_t Proby = 0;
    // the signal table's change generation at the last look for this vehicle
    std::uint64_t Generacja = 0;
};
inline std::int32_t indexKey(const TDefinicjeSygnalow &d)
{
    return d.Klucz;
}

// The readable texts of a device's digital inputs (TOWizualizacjaStanowWeWy): the names of the
// active states from the vehicle's signal definitions of the local signal table, joined by "/ ".
// A vehicle without definitions in the table is asked of the server through the polling thread,
// again after 15 minutes (or at once when the table changed), and given up after ten attempts.
// GUI thread only. One instance, OWizualizacjaStanowWeWy, is created at start.
class TOWizualizacjaStanowWeWy : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr int kPonowienieMin = 15;
    static constexpr int kMaksProby = 10;
    inline static const QString kStacyjka = QStringLiteral("Stacyjka");
    inline static const QString kSeparator = QStringLiteral("/ ");

    explicit TOWizualizacjaStanowWeWy(QObject *parent = nullptr);
    ~TOWizualizacjaStanowWeWy() override;

    // The vehicle's definitions (the key is its serial number), loaded or refreshed; they may be
    // empty while the server is asked. Never null.
    const TDefinicjeSygnalow *DefinicjeSygnalow(std::int32_t klucz);
    // The names of the active states of the 16-bit input word, in ascending order.
    QString OpisStanuWejsc(std::int32_t klucz, std::uint16_t slowo);
    // The block the outside-map layer keeps with a vehicle: all zero.
    TBlokStanow OpisStanuPojazdu(std::int32_t, std::int32_t) const { return TBlokStanow{}; }

    // The built-in first entry of every vehicle: the ignition.
    static TWpisDefinicji WpisStacyjki();

    // --- what the module needs from outside, replaceable for tests ---
    void ustawZegar(std::function<TDateTime()> zegar) { m_zegar = std::move(zegar); }
    // Asks for a vehicle's definitions (by default a job of the polling thread).
    void ustawZlecenie(std::function<void(std::int32_t sn)> zlecenie)
    {
        m_zlecenie = std::move(zlecenie);
    }
    // How many server requests were asked for (tests).
    int liczbaZlecen() const { return m_zlecenia; }

private:
    TDateTime teraz() const { return m_zegar ? m_zegar() : velmo::now(); }
    void zlec(std::int32_t sn);
    // The vehicle's records from the shared signal table into the definitions; false when the
    // table has none.
    bool wypelnij(TDefinicjeSygnalow &d);
    void brakWTabeli(TDefinicjeSygnalow &d);

    TRekListaIndeks<TDefinicjeSygnalow> m_lista;
    std::function<TDateTime()> m_zegar;
    std::function<void(std::int32_t)> m_zlecenie;
    int m_zlecenia = 0;
};

extern TOWizualizacjaStanowWeWy *OWizualizacjaStanowWeWy;
