#pragma once

#include "tables/OgolnaBazaXML.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// Option templates: named sets of key/value texts per option-set id, with which the option
// dialogs, the column choosers, the column orders and the feature preferences save and restore
// their values. All of them live in one local table, "SzablonyOpcji.xml" in the program folder,
// kept on disk in its compressed form "SzablonyOpcji.bin".

// Option-set ids of the windows that keep templates.
namespace IdOpcji {
inline constexpr std::int32_t RaportPrzejazdow = 1;
inline constexpr std::int32_t RaportEksploatacji = 2;
inline constexpr std::int32_t ImportObszarowCSV = 3;
inline constexpr std::int32_t ImportFakturCSV = 4;
inline constexpr std::int32_t RaportStatystyczny = 5;
inline constexpr std::int32_t Funkcjonalnosc = 6;
inline constexpr std::int32_t KartyDrogowe = 7;
inline constexpr std::int32_t RaportRolniczy = 8;
} // namespace IdOpcji

// One template. Keys and values are held as texts; the file holds them in code page 1250.
struct TRekSzablonOpcji
{
    static constexpr int kPojemnoscNazwy = 40; // bytes

    std::int32_t IdOpcji = 0;
    QString Nazwa;
    QStringList Klucze;
    QStringList Wartosci; // one per key, at the same position
};

// The table of templates on the shared table base: "SzablonyOpcji.xml" in the program folder,
// stored as its ".bin", record tag "SZABLON", no server synchronisation. Loading demands a
// complete compressed stream; a table whose files could not be read refuses to be saved over
// them, and every save replaces the file as a whole.
class TOBXML_SzablonyOpcji : public velmo::RecordTable<TRekSzablonOpcji>
{
public:
    explicit TOBXML_SzablonyOpcji(QObject *parent = nullptr, const QString &folder = QString());

    using RecordTable::Dodaj;
    using RecordTable::Usun;

    bool Wczytana() const { return stanWczytania() != StanWczytania::Blad; }
    int Liczba() const { return LiczbaRekordow(); }
    // The template of the id whose name equals the name exactly; nullptr when none.
    TRekSzablonOpcji *Znajdz(std::int32_t id, const QString &nazwa) const;
    // Appends a new empty template (the name cut to 40 bytes); the table is not sorted.
    TRekSzablonOpcji *Dodaj(std::int32_t id, const QString &nazwa);
    void Usun(const TRekSzablonOpcji *r);

    // By id, then by name in byte order.
    static bool Porownaj(const TRekSzablonOpcji &a, const TRekSzablonOpcji &b);

protected:
    // "<SZABLON>", the id, the name, one "<OP>key;value</OP>" line per key, "</SZABLON>"; line
    // ends inside a key or value are encoded ("&!", "&@").
    void zapiszRekord(const TRekSzablonOpcji &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    // Kept only with exactly one positive id and one non-empty name; an "OP" value without ";"
    // is ignored.
    std::unique_ptr<TRekSzablonOpcji> czytajRekord(velmo::LinieBloku block) const override;
};

namespace velmo {

// What the window "Szablony opcji" (TOSzablonyOpcji) does besides showing itself: the table, the
// current template, and the typed get and set of its values through which callers store and
// restore their controls. Every value operation does nothing (or answers empty or false) while
// there is no current template. Headless code and tests use this class directly; the window
// derives from it and shows itself for the choice.
class OptionTemplates
{
public:
    OptionTemplates();
    virtual ~OptionTemplates();
    OptionTemplates(const OptionTemplates &) = delete;
    OptionTemplates &operator=(const OptionTemplates &) = delete;

    TOBXML_SzablonyOpcji Tabela;
    TRekSzablonOpcji *Biezacy = nullptr; // points into Tabela
    std::int32_t IdOpcji = 0;
    int Tryb = 0; // 0 choose a template to read, 1 choose one to save into
    int Wynik = 0;

    void WyczyscWartosci();
    void UstawTekst(const QString &klucz, const QString &tekst);
    QString PobierzTekst(const QString &klucz) const;
    void UstawLogiczna(const QString &klucz, bool wartosc); // "bTAK" / "bNIE"
    bool PobierzLogiczna(const QString &klucz) const;       // true only for "bTAK"
    // Element i under the key prefix + i, as decimal text.
    void UstawTablice(std::span<const std::int32_t> tablica, const QString &prefiks, int n);
    // Element i takes the number under prefix + i, or i itself when that value is no number;
    // elements whose key is absent keep their value.
    void PobierzTablice(std::span<std::int32_t> tablica, const QString &prefiks, int n) const;

    // Shows the choice in read mode; true when a template was chosen (it becomes current).
    bool WybierzSzablonDoOdczytu(std::int32_t id);
    // Shows the choice in save mode; a chosen template that already has values is overwritten
    // only after "Czy napewno chcesz uaktualnić istniejący szablon?" answered Yes.
    bool WybierzSzablonDoZapisu(std::int32_t id);
    bool ZapiszSzablon();
    // Loads the table and makes current the template of exactly that id and name; a new empty
    // one (in memory only) when there is none.
    void ZnajdzLubDodajSzablon(std::int32_t id, const QString &nazwa);
    // Loads the table and lists the names of the id's templates in sort order.
    void ListaNazwSzablonow(std::int32_t id, QStringList &lista);

    // The window's own actions. Loading keeps the current template when it is still there.
    void WczytajTabele();
    // "Nowy": appends an empty template of the id unless one has exactly that name, then sorts
    // and saves the table; false only when saving failed.
    bool NowySzablon(std::int32_t id, const QString &nazwa);
    // "Usuń": removes the id's template of that name, sorts and saves; false when there was none
    // or saving failed.
    bool UsunSzablon(std::int32_t id, const QString &nazwa);

    // The choice without a window (headless runs and tests): given the id and the mode, the name
    // chosen or nothing for a cancelled choice.
    using Chooser = std::function<std::optional<QString>(OptionTemplates &, std::int32_t, int)>;
    static void setChooser(Chooser chooser);

protected:
    // Shows the choice for the id in the mode (Tryb is set); the chosen name, nothing when the
    // choice was cancelled or nothing was selected.
    virtual std::optional<QString> PokazWybor(std::int32_t id, int tryb);

private:
    int indeksKlucza(const QString &klucz) const;
    // The choice in a mode; the chosen template (now current), nullptr when none was chosen.
    TRekSzablonOpcji *wybierz(std::int32_t id, int tryb);
};

} // namespace velmo
