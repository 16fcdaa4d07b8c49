#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The analysis parameters and the column layout of the one-vehicle operation report, the whole
// content of "KonfR2.bic" beside the program: one 636-byte little-endian record.
//   0 widths of columns 1..72 (int32)   288 shown flags of columns 1..72 (byte)
//   360 input mask   364 output mask   368 area information   369 driver information
//   372 speed analysis   376 speed limit km/h   380 minimum excess s   384 minimum stay min
//   388 ignition figures flag, 389..391 three flags (all written 1)   392 address information
//   396 distance source 1..3   400 advanced-periods box   401 only alarms
// The bytes the report does not use are carried through a read and a write unchanged.
struct TRekParametryAnalizy
{
    static constexpr int kRozmiar = 636;
    static constexpr int kKolumny = 72;

    std::array<std::int32_t, kKolumny> Szerokosci{}; // index 0 = column 1
    std::array<std::uint8_t, kKolumny> Widoczne{};
    std::uint32_t MaskaWejsc = 0;
    std::uint32_t MaskaWyjsc = 0;
    std::uint8_t InfoObszar = 0;
    std::uint8_t InfoKierowca = 0;
    std::uint8_t AnalizaPredkosci = 0;
    std::int32_t LimitPredkosci = 0;
    std::int32_t MinCzasPrzekroczenia = 0;
    std::int32_t MinCzasPostoju = 0;
    std::array<std::uint8_t, 4> Flagi388{}; // 388 the ignition figures, 389..391 no effect
    std::uint8_t InfoAdres = 0;
    std::int32_t ZrodloDystansu = 2;
    std::uint8_t OkresyZaawansowane = 0;
    std::uint8_t TylkoAlarmy = 0;
    // the image the fields were read from (zeros for the defaults): the unused bytes come from it
    QByteArray Obraz = QByteArray(kRozmiar, '\0');

    bool KolumnaWidoczna(int kolumna) const
    {
        return kolumna >= 1 && kolumna <= kKolumny && Widoczne[std::size_t(kolumna - 1)] != 0;
    }
    void UstawWidocznosc(int kolumna, bool widoczna)
    {
        if (kolumna >= 1 && kolumna <= kKolumny)
            Widoczne[std::size_t(kolumna - 1)] = widoczna ? 1 : 0;
    }
    // The columns the table never shows, whatever the file says.
    static bool KolumnaStaleUkryta(int kolumna);

    // The defaults of a missing or unreadable file; the distance source from the trips report.
    void UstawDomyslne();
    // The rules after every read and every closing of the parameters dialog: ignition (bit 0) and
    // line 16 (bit 15) watched, minimum stay 0, the four flags at 388 set.
    void UstawStale();

    QByteArray Bajty() const;
    // Takes the fields of a whole image; false (nothing changed) for any other length.
    bool UstawBajty(const QByteArray &b);

    static QString Plik(); // "<program folder>KonfR2.bic"
    // Defaults first; a file read whole then replaces them and the fixed rules apply; false when
    // the defaults stayed.
    bool Wczytaj();
    // Writes the whole record through a temporary file; a failure is logged and leaves the
    // previous file (the report goes on without it).
    bool Zapisz() const;

    // Where the trips report keeps its distance source; replaceable for tests.
    static std::int32_t ZrodloDystansuPrzejazdow();
};
