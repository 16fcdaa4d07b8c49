#pragma once

#include "tables/TabelaSynchronizowana.h"

// One dated service entry of a vehicle: what is to be done and when (date, odometer, engine
// hours), who is reminded and how, what it costs, whether it was done, and its recurring series.
struct TRekBXML_GrafikPoj : TRekNaglowekXML
{
    QString S_AK;          // description, may hold line breaks (250)
    std::int32_t I_LK = 0; // odometer in km at which it is due, 0 none
    QString S_ML;          // e-mail of the reminder (64)
    QString S_ST;          // phone of the SMS reminder (20)
    std::int32_t I_PT = 0; // remind this many hours before DATA, 0 or less none
    std::int32_t I_PL = 0; // remind this many km before I_LK, 0 or less none
    QString S_IF;          // further information (64)
    QString S_KU;          // cost as typed, a decimal number with a point or a comma (32)
    QString S_KT;          // currency code of the cost (6)
    std::int32_t I_DS = 0; // SMS reminder: 0 off, 1 on and not sent, 2 sent
    std::int32_t I_DM = 0; // e-mail reminder, the same values
    std::int32_t I_SW = 0; // 0 not done, 1 done
    std::int32_t I_GC = 0; // recurring series, 0 a single entry
    std::int32_t I_PC = 0; // the series' step: count x 65536 + unit (0 days, 1 weeks, 2 months)
    std::int32_t I_MTH = 0; // engine hours at which it is due
    std::int32_t I_PM = 0;  // remind this many engine hours before I_MTH
    std::int32_t I_CT = 0;  // length of the scheduler event in minutes, 0 shown as one hour
    QString S_ET;           // caption of the scheduler label (32)
};

inline std::int32_t indexKey(const TRekBXML_GrafikPoj &r)
{
    return r.SN;
}

// "GrafikPoj.xml", tag "GRAFIKP", kind 5, sorted by SN, then DATA. Every user (the road cards,
// the cost report, the schedule window, the reminders, the scheduler) makes its own instance,
// loads it and saves it after its own changes.
class TOBXML_GrafikPoj : public velmo::SyncedTable<TRekBXML_GrafikPoj>
{
public:
    explicit TOBXML_GrafikPoj(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kOpis = 250, kOpisZapisany = 256, kCzesc = 64;
    static constexpr int kEmail = 64, kTelefon = 20, kInformacja = 64, kKoszt = 32, kWaluta = 6,
                         kEtykieta = 32;
    // I_CT of a line whose value cannot be read.
    static constexpr std::int32_t kCzasNieczytelny = 30;

    // A fresh entry: keys and stamps 0 but XMODDATA now, every text empty but S_KT "PLN", every
    // number 0.
    void InicjujRekord(TRekBXML_GrafikPoj &r) const;
    std::unique_ptr<TRekBXML_GrafikPoj> NowyRekord() const;
    // The smallest XID of the table (0 when none is smaller) minus 1.
    std::int32_t NowyIdLokalnyWpisu() const { return NowyIdLokalny(); }
    // The description's stored form: line breaks encoded, at most 256 bytes, never ending inside
    // an escape pair (a cut "&!" would read back as a stray "&").
    static QByteArray OpisDoZapisu(const QString &opis);
    // The cost of an entry in hundredths, as the cost report sums it: of the typed text S_KU only
    // the digits and the first "," or "." are kept (every later separator and any other character
    // is dropped), read as a number (0 when nothing is left) and rounded: "1.234,50" is 1.2345,
    // so 123.
    static std::int32_t KosztWSetnych(const QString &koszt);

    int WyslijNaSerwer(const std::vector<TRekBXML_GrafikPoj *> *lista) override;
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int OdswiezRekordZSerwera(TRekBXML_GrafikPoj &r) override;
    int UsunNaSerwerze(const std::vector<TRekBXML_GrafikPoj *> &lista) override;

    static bool Porownaj(const TRekBXML_GrafikPoj &a, const TRekBXML_GrafikPoj &b);

protected:
    void zapiszRekord(const TRekBXML_GrafikPoj &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_GrafikPoj> czytajRekord(velmo::LinieBloku block) const override;
};
