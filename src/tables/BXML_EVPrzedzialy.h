#pragma once

#include "tables/OgolnaBazaXML.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// One start or end condition of an interval definition: how it joins the conditions before it
// (IL 0 "I", 1 "LUB"), the moment kind TP (0 empty) and its parameters.
struct TRekWarunekMomentu
{
    std::int32_t IL = 0;
    std::int32_t TP = 0;
    std::int32_t ID = 0;
    QString SS; // 40
    QString SB; // 40
    friend bool operator==(const TRekWarunekMomentu &, const TRekWarunekMomentu &) = default;
};

// One interval definition: three start and three end conditions, the four switches, name,
// colours, limits and merge gap, and its identifier within the table (negative for every
// definition made here).
struct TRekDefPrzedzialu
{
    // start conditions 1..3, then end conditions 1..3
    std::array<TRekWarunekMomentu, 6> Warunki;
    bool ASL = false; // "Uwzględnij ostatnie wystąpienie przed zakończeniem"
    bool KBP = false; // "Koniec warunku początkowego"
    bool SPJ = false; // "Dosuń rozpoczęcie do początku jazdy"
    bool SKJ = false; // "Dosuń zakończenie do końca jazdy"
    QString NZ;       // 40
    std::int32_t KN = 0;
    std::int32_t KT = 0;
    std::int32_t MT = 0, XT = 0; // minutes
    std::int32_t MK = 0, XK = 0; // kilometres
    std::int32_t MO = 0;         // minutes
    std::int32_t XID = 0;

    TRekWarunekMomentu &Poczatek(int k) { return Warunki[std::size_t(k - 1)]; }
    TRekWarunekMomentu &Koniec(int k) { return Warunki[std::size_t(k + 2)]; }
    const TRekWarunekMomentu &Poczatek(int k) const { return Warunki[std::size_t(k - 1)]; }
    const TRekWarunekMomentu &Koniec(int k) const { return Warunki[std::size_t(k + 2)]; }
    friend bool operator==(const TRekDefPrzedzialu &, const TRekDefPrzedzialu &) = default;
};

// "EVPrzedz.xml", tag "EVP": the interval definitions, local only (never exchanged with the
// server), sorted by name byte by byte. The same class reads and writes the template files.
// The result and latch flags of a detection run are not part of the record: the detection keeps
// them beside it for the run only, so they are never stored.
class TOBXML_EVPrzedz : public velmo::RecordTable<TRekDefPrzedzialu>
{
public:
    static constexpr int kTekst = 40;

    explicit TOBXML_EVPrzedz(QObject *parent = nullptr, const QString &folder = QString());

    void InicjujRekord(TRekDefPrzedzialu &r) const;
    std::unique_ptr<TRekDefPrzedzialu> NowyRekord() const;
    // The smallest XID of the list (0 when none is negative) minus 1.
    std::int32_t NoweXID() const;
    // Loads the table; records with XID 0 get new identifiers, in list order, and when any did
    // the list is sorted and saved once. False when the files could not be read.
    bool WczytajDefinicje();
    // The first record whose name equals the text ignoring letter case; nil when none.
    TRekDefPrzedzialu *ZnajdzNazwe(const QString &text) const;
    // The table's file becomes the given path (a template).
    void UstawSciezke(const QString &path) { PlikXML = path; }

    // cp1250 bytes compared as unsigned, case-sensitive.
    static bool Porownaj(const TRekDefPrzedzialu &a, const TRekDefPrzedzialu &b);

protected:
    void zapiszRekord(const TRekDefPrzedzialu &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekDefPrzedzialu> czytajRekord(velmo::LinieBloku block) const override;
};

// The interval templates ("*.erp"). A template is a whole copy of a definitions table written
// through a second table object whose path is the chosen file; the table base stores a path's
// content compressed in the file whose last three characters are "bin", so "X.erp" is kept as
// "X.bin" and no "X.erp" remains.
namespace SzablonyPrzedzialow {

// The file a template of that path really occupies ("X.erp" -> "X.bin").
QString PlikSzablonu(const QString &sciezkaErp);
// The path of template `nazwa` in `folder`: the name with ".erp" added when it has no extension;
// empty when the name would leave the folder (a path separator, "..", a drive or an empty name).
QString SciezkaWKatalogu(const QString &folder, const QString &nazwa);

enum class WynikZapisu { Zapisano, Anulowano, Blad };
// Writes every record of `zrodlo` as the template `sciezkaErp`. When the file that would be
// replaced exists, `zastapic` is asked about that file (the ".bin") first; false cancels.
WynikZapisu Zapisz(const TOBXML_EVPrzedz &zrodlo, const QString &sciezkaErp,
                   const std::function<bool(const QString &plik)> &zastapic = {});
// Loads the template (identifiers given as the definitions table gives them) and replaces the
// records of `cel` with copies of its records. False, `cel` unchanged, when it could not be read.
bool Wczytaj(TOBXML_EVPrzedz &cel, const QString &sciezkaErp);

} // namespace SzablonyPrzedzialow
