#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <array>

// An older name of a virtual input and the last day on which it applied.
struct TSlotNazwyWejscia
{
    std::int32_t I_A = 0; // day number up to and including which the name applied; 0 = empty
    QString S_A;          // 40
    std::int32_t I_B = 0, I_C = 0; // the name's two colours
    std::int32_t I_D = 0;
};

// A virtual input: the inputs under a mask have a given pattern. Three program-wide records
// (SN 1, I_LI 0, I_MA 0, I_KN 1) name the three event kinds 65131..65133.
struct TRekBXML_WejscieWirtualne : TRekNaglowekXML
{
    std::int32_t I_LI = 0; // expected inputs, bit n = input n + 1
    std::int32_t I_MA = 0; // the inputs that matter
    std::int32_t I_KN = 0; // first colour of the name
    std::int32_t I_KT = 16777215;
    std::int32_t I_RD = 65131; // the event code it produces
    std::int32_t I_IK = 0;     // icon
    std::array<TSlotNazwyWejscia, 4> Sloty; // descending by I_A, empty last
};

// "WeWirtual.xml", tag "WEWIRT", kind 17, sorted by SN, then DATA.
class TOBXML_WejsciaWirtualne : public velmo::SyncedTable<TRekBXML_WejscieWirtualne>
{
public:
    explicit TOBXML_WejsciaWirtualne(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kNazwa = 40;
    static constexpr std::int32_t kRodzaj1 = 65131, kRodzaj3 = 65133;

    void InicjujRekord(TRekBXML_WejscieWirtualne &r) const;
    std::unique_ptr<TRekBXML_WejscieWirtualne> NowyRekord() const;
    bool WczytajZeSpecjalnymi();
    void SprawdzRodzaje();
    void UstawNazwySpecjalne();
    TRekBXML_WejscieWirtualne *RekordSpecjalny(std::int32_t rodzaj);
    static bool CzyProgramowy(const TRekBXML_WejscieWirtualne &r);
    static bool CzyAktywne(std::uint32_t wejscia, const TRekBXML_WejscieWirtualne &r);
    static QString NazwaNaDzien(const TRekBXML_WejscieWirtualne &r, TDateTime data);
    static int IndeksStarszejNazwy(const TRekBXML_WejscieWirtualne &r, const QString &name);
    static void SortujSloty(TRekBXML_WejscieWirtualne &r);
    // The 1-based index position of one record of the vehicle, -1 when none or not sorted.
    int PierwszyPojazduWIndeksie(std::int32_t sn) const;
    static void SortujWgNazwy(std::vector<TRekBXML_WejscieWirtualne *> &list);
    void UsunPojazdu(std::int32_t sn); // -1: every record
    int UsunNaSerwerzeWgSN(const QString &klucz) { return usunNaSerwerzeSN(klucz); }

    int WyslijNaSerwer(const std::vector<TRekBXML_WejscieWirtualne *> *lista) override;
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int UsunNaSerwerze(const std::vector<TRekBXML_WejscieWirtualne *> &lista) override;

    static bool Porownaj(const TRekBXML_WejscieWirtualne &a, const TRekBXML_WejscieWirtualne &b);

protected:
    void zapiszRekord(const TRekBXML_WejscieWirtualne &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_WejscieWirtualne> czytajRekord(velmo::LinieBloku block) const override;
};
