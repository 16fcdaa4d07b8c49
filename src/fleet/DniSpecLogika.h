#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "reporting/output/KomorkaDruku.h"
#include "tables/BXML_DniSpecjalne.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The special days' shared rules: the short date text the names and the sorting use (the fixed
// "yyyy-mm-dd"), its strict reader, the record's name and the number of days as typed.
namespace dnispec {

inline constexpr std::int32_t kKalendarzGlobalny = 1;

// "yyyy-mm-dd"; empty for no date.
QString TekstDaty(TDateTime data);
// A date written exactly in the short date form ("yyyy-mm-dd", blanks around it aside): that day
// at midnight; 0 for any other text, so a file in another form gives no dates.
TDateTime CzytajDate(const QString &tekst);
// SN + "/" + the short date, cut to 40 characters.
QString NazwaDnia(std::int32_t sn, TDateTime data);
// "Ilość dni:" as typed: the whole number, 1 when the text is not one.
std::int32_t IloscDni(const QString &tekst);
// The vehicle's name of a serial number as the lists show it: "Kalendarz globalny" for 1.
QString NazwaPojazdu(std::int32_t sn, const std::function<QString(std::int32_t)> &nazwaZSN);
// The vehicle's name from the names cache ("Brak:<SN>" for an unknown vehicle).
QString NazwaPojazduZSN(std::int32_t sn);
// Every distinct non-empty type (kind) of the table, sorted by character codes.
QStringList Typy(const TOBXML_DzienSpec &tabela);
QStringList Rodzaje(const TOBXML_DzienSpec &tabela);

} // namespace dnispec

// What the dialog "Dzień specjalny" holds: the date, the typed days, type and kind, two colours.
struct TDaneDniaSpec
{
    TDateTime Data = 0; // the date field's day; 0 or less: none
    QString IloscDni = QStringLiteral("1");
    QString Typ, Rodzaj;
    velmo::TColor Napis = velmo::kKolorCzarny;
    velmo::TColor Tlo = velmo::kKolorBialy;

    // The fields of an edited record.
    static TDaneDniaSpec ZRekordu(const TRekBXML_DzienSpec &r);
};

// "Dzień specjalny" apart from its widgets: the acceptance of "OK" into the table.
class TDniSpecDodajLogika
{
public:
    // "OK": nothing (nullptr) unless type and kind are given and the date is after 0. Otherwise a
    // new record for `sn` (its own local id) is appended, or `edytowany` changed keeping its SN
    // and XID; the table sorted and saved. The record written; `zapisano` tells whether the save
    // went through.
    static TRekBXML_DzienSpec *Zatwierdz(TOBXML_DzienSpec &tabela, std::int32_t sn,
                                         TRekBXML_DzienSpec *edytowany, const TDaneDniaSpec &d,
                                         bool *zapisano = nullptr);
};

// "Dni wolne - kalendarz" apart from its widgets: its own table, the calendar shown (1 global), the
// shown list sorted by one of the five columns, the grid's cells and the deletion.
class TDniSpecKalLogika
{
public:
    enum Kolumna { KolPojazd, KolDzien, KolDlugosc, KolTyp, KolRodzaj, LiczbaKolumn };
    static constexpr int kSzerokosci[LiczbaKolumn] = {129, 72, 56, 157, 153};
    static constexpr velmo::TColor kTloWiersza = velmo::kolorRGB(255, 251, 240);

    // `folderTabel`: the folder of the special-days table (empty: the program's tables).
    explicit TDniSpecKalLogika(const QString &folderTabel = QString());
    ~TDniSpecKalLogika();

    TOBXML_DzienSpec &Tabela() { return *m_tabela; }
    // Where the vehicles' names come from (the names cache by default).
    std::function<QString(std::int32_t sn)> NazwaPojazduZSN;

    std::int32_t SNKalendarza = dnispec::kKalendarzGlobalny;
    int KolumnaSortowania = KolDzien;
    bool PokazWszystkie = false;

    static QString Naglowek(int kolumna);
    // The shown list rebuilt from the table (the calendar's records, or all) and sorted.
    void Odswiez();
    void Sortuj();
    // The shown list emptied while another window works on the table (the CSV import and the
    // synchronisation remove days, which the list would still point at); Odswiez brings it back.
    void Odlacz();
    // Double click on a header cell: that column sorts the list.
    void KliknijNaglowek(int kolumna);
    const std::vector<TRekBXML_DzienSpec *> &Lista() const { return m_lista; }
    TRekBXML_DzienSpec *Wiersz(int wiersz) const; // a data row from 0, nullptr outside
    // Title row plus the shown records, at least 2.
    int LiczbaWierszySiatki() const;
    // Row 0 the titles; rows 1.. the shown records.
    void Komorka(int kolumna, int wiersz, TKomorkaDruku &k) const;
    QString Tekst(const TRekBXML_DzienSpec &r, int kolumna) const;

    // "Usuń" on a data row, after the confirmation: removed from the table (here only), saved,
    // the list refreshed. False when nothing was removed.
    bool Usun(int wiersz);
    // Whether the last save of the table went through.
    bool Zapisano() const { return m_zapisano; }
    bool Zapisz();

private:
    QString nazwa(std::int32_t sn) const;

    std::unique_ptr<TOBXML_DzienSpec> m_tabela;
    std::vector<TRekBXML_DzienSpec *> m_lista;
    bool m_zapisano = true;
};
