#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <array>

// The weight and the two scale points of one scored eco-driving parameter: `P` earns 0 points
// ("% [0]"), `K` earns 10 ("% [10]").
struct TTrojkaEco
{
    double W = 1;
    double P = 0;
    double K = 0;
    friend bool operator==(const TTrojkaEco &, const TTrojkaEco &) = default;
};

// One record of the eco-driving templates table: a named template (kind 1) or the assignment of a
// template to one of the six driving profiles (kinds 101 to 106, named "_" + the template's name),
// which also carry the scoring settings (kinds 101 and 102).
struct TRekEcodrivOpcje : TRekNaglowekXML
{
    std::int32_t I_TP = 1; // kind of record
    std::int32_t I_MK = 4; // meaning by kind: 101 the minimum, 102 the settings bits
    std::array<TTrojkaEco, 10> Parametry{}; // parameters 1..10 at 0..9

    const TTrojkaEco &Parametr(int n) const { return Parametry[std::size_t(n - 1)]; }
    TTrojkaEco &Parametr(int n) { return Parametry[std::size_t(n - 1)]; }
};

// "EcodrivOpcje.xml", tag "EcodrivOp", kind 21: the eco-driving templates and scoring settings.
// The table has no comparer: the list keeps the order of the file, new records go to the end, and
// that order is the order in which the parameters dialog lists the templates.
class TOBXML_EcodrivOpcje : public velmo::SyncedTable<TRekEcodrivOpcje>
{
public:
    explicit TOBXML_EcodrivOpcje(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr std::int32_t kSN = 10001;
    static constexpr int kLiczbaParametrow = 10;
    // kinds of record
    static constexpr std::int32_t kSzablon = 1;
    static constexpr std::int32_t kProfilOsobowyMiejski = 101; // also the minimum (I_MK)
    static constexpr std::int32_t kProfilOsobowyDrogowy = 102; // also the settings and weights
    static constexpr std::int32_t kProfilOsobowyMieszany = 103;
    static constexpr std::int32_t kProfilCiezarowyMiejski = 104;
    static constexpr std::int32_t kProfilCiezarowyDrogowy = 105;
    static constexpr std::int32_t kProfilCiezarowyMieszany = 106;
    // bits of I_MK of kind 102
    static constexpr std::int32_t kBitPlynnePrzejscia = 1;
    static constexpr std::int32_t kBitZuzycieWgFaktur = 2;
    static constexpr std::int32_t kBitBrakJakoBrakDanych = 4;

    // The initial values of a new record (SN 10001, "Opcje", kind 1, weights 1, the base points,
    // I_MK 4, DATA and XMODDATA now).
    void InicjujRekord(TRekEcodrivOpcje &r) const;
    // The first record whose NAZWA is exactly the text (letter case counts), -1 when none.
    int IndeksNazwy(const QString &nazwa) const;

    // Deletes on the server every record of kind 21 whose SN is the text; 0 on an error.
    int UsunNaSerwerzeWgSN(const QString &klucz) { return usunNaSerwerzeSN(klucz); }
    // Sends the records (of the list, or of the table when none is given): all of them with the
    // flag, otherwise those changed here. 1 when nothing was to be sent.
    int Eksportuj(const std::vector<TRekEcodrivOpcje *> *lista, bool wszystkie);
    // Brings the server's records: one of the same id (above 0) is taken when its stamp differs
    // from the local change in either direction; the others are appended.
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int UsunNaSerwerze(const std::vector<TRekEcodrivOpcje *> &lista) override
    {
        return usunNaSerwerze(lista);
    }

    // Less-than on XID; never used to sort, since the table has no comparer.
    bool PorownajRekordy(const TRekEcodrivOpcje &a, const TRekEcodrivOpcje &b) const override
    {
        return a.XID < b.XID;
    }

    // The weights and points of the template "Domyślny", parameters 1..10.
    static const std::array<TTrojkaEco, 10> &TrojkiDomyslne();

protected:
    void zapiszRekord(const TRekEcodrivOpcje &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekEcodrivOpcje> czytajRekord(velmo::LinieBloku block) const override;
};
