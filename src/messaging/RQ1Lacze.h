#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

// The RQ1 terminal's link with the vehicle's central unit as the simulator runs it: the frames
// with their CRC-16/MODBUS (low byte first), the row records of a screen and the decoding of the
// terminal's 6-bit texts, the logs both devices write, and the simulated central unit that walks a
// menu image and feeds the terminal one screen at a time. Everything here is ticked by its caller
// (the simulator window's timers, or a test); nothing waits for real time.
namespace RQ1Lacze {

inline constexpr std::uint8_t kStartTerminala = 0x74; // frames from the terminal
inline constexpr std::uint8_t kStartCentralki = 0x47; // frames from the central unit
// Codes of byte 1.
inline constexpr std::uint8_t kStatus = 0xF1, kProsbaID = 0xF4;
inline constexpr std::uint8_t kWiersze01 = 1, kWiersze02 = 2, kWierszeALL = 3, kPytStat = 4,
                              kPotwOdbID = 5;
inline constexpr int kCzescPierwsza = 44; // screen bytes in "Wiersze01"
inline constexpr int kMaksEkranu = 100;   // bytes of a screen's records
inline constexpr int kWierszyEkranu = 4;
inline constexpr std::uint16_t kEkranyWlasne = 60000; // IDs of the central unit's own screens

// The frame with its CRC-16/MODBUS over all bytes before it appended, low byte first.
QByteArray ZCRC(QByteArray ramka);
// A frame is taken only with the expected start byte and a matching CRC.
bool CzyPoprawna(QByteArrayView ramka, std::uint8_t start);
// "XX XX ... " of every byte (upper-case hexadecimal digits, a space after each).
QString Szesnastkowo(QByteArrayView ramka);

// Frames from the terminal.
QByteArray RamkaStatus(std::uint16_t idWiersza0, std::uint16_t idKursora, std::uint8_t bezczynnosc,
                       bool potwierdzenie, std::uint8_t klawisz);
QByteArray RamkaProsbaID(std::uint16_t idWiersza0, std::uint16_t idKursora, std::uint16_t pole,
                         QByteArrayView tekst);
// Frames from the central unit (the screen's bytes as given).
QByteArray RamkaWiersze01(QByteArrayView ekran);
QByteArray RamkaWiersze02(QByteArrayView ekran);
QByteArray RamkaWierszeALL(QByteArrayView ekran, std::uint8_t wskazowka = 0);
QByteArray RamkaPytStat();
QByteArray RamkaPotwOdbID(std::uint16_t pole);

// The 6-bit codes of packed text bytes: whole groups while at least 6 bits remain (so 6 or more
// fill bits give one trailing space), codes 61 to 63 as spaces, cut to 20 characters.
QByteArray RozpakujTekst(QByteArrayView bajty);

// One of the four rows of a screen.
struct TWierszEkranu
{
    QByteArray Tekst; // at most 20 characters
    std::uint16_t ID = 0;
    std::uint8_t Typ = 0;
    std::int32_t Akcja = 0;
    std::uint16_t Rodzic = 0;
};
using TEkran = std::array<TWierszEkranu, kWierszyEkranu>;

// The row's record as the link carries it: labels from byte 6, the other types from byte 10 with
// their text (types 4 and 5 the value typed so far); an empty label goes as three spaces; a row
// without a type (an empty row) gives nothing.
QByteArray KodujWiersz(const TWierszEkranu &w);
QByteArray KodujEkran(const TEkran &e);
// The records of a screen read back as the central unit keeps them: for four rows, records whose
// length byte is 4 to 70 and that lie within the bytes; rows after a row ending in 99, and after
// the last record, are empty. Labels take no Akcja.
TEkran DekodujEkran(QByteArrayView bajty);

} // namespace RQ1Lacze

// The two logs of the simulator window: the protocol log (every frame as hexadecimal bytes and
// what each side does) and the data log (what the system would receive). The window appends each
// new line to its text box through the callbacks.
class TDziennikRQ1
{
public:
    QStringList Protokol;
    QStringList Dane;
    std::function<void(const QString &)> poProtokole, poDanych;

    void DoProtokolu(const QString &linia);
    void DoDanych(const QString &linia);
};

// The simulated central unit: holds the menu image, walks it for the terminal's keys, keeps the
// values the driver sends, runs its own message viewer and composer, and sends one frame a tick.
class TCentralkaRQ1
{
public:
    struct TSlot
    {
        std::uint16_t Pole = 0; // 0: free
        QByteArray Wartosc;     // at most 20 characters
        std::uint8_t Zapomnij = 0;
    };
    static constexpr int kSlotow = 20;

    // The clock of the "Do VL->" lines and of the demonstration messages (velmo::now by default).
    std::function<TDateTime()> teraz;

    explicit TCentralkaRQ1(TDziennikRQ1 &dziennik);

    // The image the terminal's memory holds (the buffer's bytes beyond 6400 are dropped).
    void UstawObraz(QByteArray obraz);
    const QByteArray &Obraz() const { return m_obraz; }
    // The state of a newly shown simulator: mode 0, nothing reported, nothing pending, slots free.
    void Resetuj();

    // The one-frame mailbox from the terminal: a second frame before the tick replaces the first.
    void Odbierz(QByteArray ramka) { m_skrzynka = std::move(ramka); }
    // One 150 ms tick: the frame sent to the terminal in it, empty when none.
    QByteArray Takt();

    // Builds the menu screen beginning at the record at `offset` into the pending screen.
    void ZbudujEkran(int offset);

    // --- state, read by tests and the window ---
    int Tryb = 0; // 0 menu, 2 message viewer, 3 message composer
    std::uint16_t IdWiersza0 = 0, IdKursora = 0;
    std::uint8_t Bezczynnosc = 0;
    RQ1Lacze::TEkran Biezacy; // as last confirmed by the terminal
    QByteArray Oczekujacy;    // records not yet confirmed, at most 100 bytes
    int StanCzesci = 0;       // 0, or 44 after the first part of a long screen went out
    std::uint16_t DoPotwierdzenia = 0;
    int TaktyCiszy = 0; // ticks since the last valid frame
    int LicznikTaktow = 0;
    std::array<TSlot, kSlotow> Sloty;

    struct TPrzegladarka
    {
        int Strona = 0;
        int Oczekiwanie = 0; // 0 none, 1 next, 2 previous, 3 newest
        std::uint8_t CzesciOczekiwane = 0, CzesciOdebrane = 0;
        QList<QByteArray> Wiersze; // the message laid out, at most 20 rows of 20
        TDateTime Czas = 0;
        bool BrakNastepnego = false, BrakWczesniejszego = false;
        int Indeks = 0; // the demonstration message shown, 1 to 5 (0 before the first)
        int ZapisanyTryb = 0;
        std::uint16_t ZapisaneId = 0;
    } Przegladarka;

    struct TEdytor
    {
        int Strona = 0; // 0 to 3
        int Stan = 0;   // 0 editing, 1 sent, 2 sending
        std::array<QByteArray, 9> Linie;
        int ZapisanyTryb = 0;
        std::uint16_t ZapisaneId = 0;
    } Edytor;

    // The five demonstration messages, lines joined by line breaks.
    static QByteArray Demonstracyjny(int indeks);
    // The pages after the viewer's page 0: (rows - 1) div 3 + 2.
    int StronPrzegladarki() const;

private:
    void ObsluzStatus(QByteArrayView r);
    void ObsluzWartosc(QByteArrayView r);
    void KlawiszMenu(std::uint8_t k);
    void KlawiszPrzegladarki(std::uint8_t k);
    void KlawiszEdytora(std::uint8_t k);
    void ZbudujStronePrzegladarki();
    void ZbudujStroneEdytora();
    void OtworzPrzegladarke();
    void OtworzEdytor();
    void Zamknij(int zapisanyTryb, std::uint16_t zapisaneId);
    void UstawOczekujacy(const RQ1Lacze::TEkran &e);
    void NadejscieKomunikatu();
    void ZapomnijSloty();
    TSlot *Slot(std::uint16_t pole, bool zajmij);
    int KursorWBiezacym() const; // the display row with the reported cursor ID, -1 when none

    // --- walks over the image, bounded by the length word and the buffer, stopping at a length
    // outside 4..70 ---
    int Granica() const;
    int DlugoscRekordu(int offset) const; // 0 when no record lies there
    std::uint16_t IdRekordu(int offset) const;
    int RekordId(std::uint16_t id) const;     // -1 when none
    int RekordPo(int offset) const;           // -1 when none
    int CzteryWstecz(std::uint16_t id) const; // -1 when the ID has no record

    QString Czas() const;

    TDziennikRQ1 &m_dziennik;
    QByteArray m_obraz;
    QByteArray m_skrzynka;
};
