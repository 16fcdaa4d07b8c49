#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <array>

// One of the five date windows of a stay-zone rule: start date and time of day, end date and time
// of day; -1 = not set.
struct TOknoStrefy
{
    TDateTime D_DOD = -1, D_TOD = -1, D_DDO = -1, D_TDO = -1;
};

// The rule part of a stay zone: where (an area, further areas, area categories, a corridor or a
// special condition), when (windows, days of the week), what raises the alarm, and whom it is
// sent to. Every field after the record's header up to the e-mail targets; the editor and the
// copies take it as one unit.
struct TRekRegulaStrefy
{
    std::int32_t I_IDO = 0; // area id, corridor id (I_TPP 1) or a special value
    std::int32_t I_TPP = 0;
    std::array<std::int32_t, 10> I_O{}; // I_O1..I_O10, further areas (0 unused)
    std::array<QString, 3> S_KOK;       // S_KOK1..3, area categories, 40 each
    std::array<QString, 3> S_WOK;       // S_WOK1..3, categories where the rule does not apply
    std::int32_t I_B1 = 0;
    std::array<TOknoStrefy, 5> Okna;
    std::int32_t I_DTG = 0;          // days of the week, bit 0 Monday .. bit 6 Sunday
    std::int32_t I_K1 = 16777215;    // background colour of the description
    std::int32_t I_K2 = 0;           // text colour
    std::int32_t I_TP = 0, I_TV = 0; // minutes of stay and without motion
    std::int32_t I_AE = 0;           // input alarm
    // minimum and maximum temperature of thermometers 1..6 (I_MI1, I_MI2, I_TI3..I_TI6 and
    // I_MA1, I_MA2, I_TA3..I_TA6); 255 = not set
    std::array<std::int32_t, 6> TempMin{255, 255, 255, 255, 255, 255};
    std::array<std::int32_t, 6> TempMax{255, 255, 255, 255, 255, 255};
    std::int32_t I_TTI = 0, I_TTR = 0;
    std::int32_t I_MI3 = 255, I_MA3 = 255; // humidity
    std::int32_t I_AIT = 0, I_WIT = 0;
    std::int32_t I_MR = 0, I_MRT = 0, I_MX = 0, I_MXT = 0, I_MV = 0, I_MVT = 0;
    std::int32_t I_DMP = 0, I_ZGM = 0;
    QString S_OP;                // 250
    std::array<QString, 3> S_SA; // SMS numbers, 20
    std::array<QString, 3> S_ST; // SMS texts, 160
    std::array<QString, 3> S_EA; // e-mail addresses, 120
    std::array<QString, 3> S_ET; // e-mail texts, 250
};

// A stay-zone alarm rule of one vehicle, evaluated by the server: the table's header, the rule
// part, and the group the server may deliver.
struct TRekBXML_StrefaPobytu : TRekNaglowekXML, TRekRegulaStrefy
{
    std::int32_t GRP = 0; // read when present, never written
};

// The kind of a zone: flag bits 0 (mandatory) and 2 (any); neither = forbidden.
enum class RodzajStrefy { Zakazana, Obowiazkowa, Dowolna };

// A zone that is no place but a detector: its object id, the editor's button, the name suffix
// (appended to the serial directly) and the default of its threshold (I_TP).
struct TStrefaSpecjalna
{
    std::int32_t id;
    const char *przycisk;   // UTF-8
    const char *przyrostek; // UTF-8, begins with "; "
    std::int32_t domyslnie;
};

inline std::int32_t indexKey(const TRekBXML_StrefaPobytu &r)
{
    return r.XID;
}

// "StrefyPobytu.xml", tag "STRFPB", kind 2, sorted by SN, then NAZWA.
class TOBXML_StrefyPobytu : public velmo::SyncedTable<TRekBXML_StrefaPobytu>
{
public:
    explicit TOBXML_StrefyPobytu(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kKategoria = 40, kOpis = 250, kNumerSMS = 20, kTekstSMS = 160,
                         kAdres = 120, kTekstEmail = 250, kCzesc = 64;

    // Special values of I_IDO.
    static constexpr std::int32_t kCalyTeren = -100100, kDowolnyObszar = -100101,
                                  kPozaObszarem = -100102, kWybraneKategorie = -100103,
                                  kAlarmUbytku = -100123, kZanikGPRS = -100124, kZanikGPS = -100125,
                                  kAlarmTankowania = -100126;

    // Flag bits of I_B1.
    static constexpr std::int32_t kObowiazkowa = 1, kDowolna = 4, kPowiadomienieMobilne = 8,
                                  kGenerowacAlarm = 16, kTylkoGdyBrakInnych = 32;
    static RodzajStrefy Rodzaj(const TRekBXML_StrefaPobytu &r);
    // Sets the kind; bits 3 to 5 stay as they are.
    static void UstawRodzaj(TRekBXML_StrefaPobytu &r, RodzajStrefy rodzaj);

    // -100100..-100103: the whole territory, any area, outside any area, areas by category.
    static bool CzyWyborSpecjalny(std::int32_t ido);
    static QString NazwaWyboruSpecjalnego(std::int32_t ido); // empty for other ids
    // -100123..-100126; nullptr for other ids.
    static const TStrefaSpecjalna *StrefaSpecjalna(std::int32_t ido);
    static const std::array<TStrefaSpecjalna, 4> &StrefySpecjalne();

    // "serial;text", the candidate of a zone's name (not yet unique, not cut).
    static QString NazwaStrefy(std::int32_t sn, const QString &tekst);
    // The serial followed directly by the special zone's suffix.
    static QString NazwaStrefySpecjalnej(std::int32_t sn, const TStrefaSpecjalna &s);
    // The text of the list of synchronisation states 0..3.
    static QString TekstStanu(int stan);

    // A new zone added to the table with what every creation sets: the serial, created = now,
    // the name (made unique when asked), the object, mandatory, every day of the week, the
    // special zone's threshold or no limit. Neither sorted nor saved.
    TRekBXML_StrefaPobytu &NowaStrefa(std::int32_t sn, const QString &nazwa, std::int32_t ido,
                                      std::int32_t tpp, bool unikalna = true);

    // Every field after the header (the rule part) from the source; the header and GRP stay.
    static void KopiujRegule(TRekBXML_StrefaPobytu &cel, const TRekBXML_StrefaPobytu &zrodlo);

    void InicjujRekord(TRekBXML_StrefaPobytu &r) const;
    std::unique_ptr<TRekBXML_StrefaPobytu> NowyRekord() const;

    bool WczytajAktualne();
    // Whether the rule has ended for good before `dzisiaj` (only its window dates count).
    static bool CzyWygasla(const TRekBXML_StrefaPobytu &r, TDateTime dzisiaj);
    int IndeksSNNazwy(std::int32_t sn, const QString &name) const;
    // The candidate cut to the name's 40 characters when no zone holds it, else its first 38
    // followed by the first free "01".."98"; when all are taken the cut candidate itself.
    QString UnikalnaNazwa(const QString &name) const;
    void UzupelnijDatyIPowtorzoneId();

    // Rules of an order's stage; each is saved and exported at once (the export's status).
    int DodajStrefeWejsc(std::int32_t sn, const std::vector<std::int32_t> &obszary,
                         const QString &nazwa, std::int32_t rodzaj, TDateTime od, TDateTime do_,
                         bool aktywne, std::int32_t maska, const QString &opis);
    int DodajStrefeTemperatur(std::int32_t sn, const std::vector<std::int32_t> &obszary,
                              const QString &nazwa, std::int32_t rodzaj, TDateTime od,
                              TDateTime do_, const std::vector<std::int32_t> &min,
                              const std::vector<std::int32_t> &max, std::int32_t minuty,
                              const QString &opis);
    // The same two rules in their callers' order of arguments: the message, whether the masked
    // inputs must be active, the mode (0, 1, else 2), the name after the serial. A temperature
    // rule holds for a minute before it alarms.
    static constexpr std::int32_t kMinutyAlarmuTemperatury = 1;
    int DodajRegulaWejsc(std::int32_t sn, const std::vector<std::int32_t> &obszary,
                         const QString &komunikat, bool wejsciaAktywne, std::int32_t maska,
                         TDateTime od, TDateTime do_, std::int32_t tryb, const QString &nazwa)
    {
        return DodajStrefeWejsc(sn, obszary, nazwa, tryb, od, do_, wejsciaAktywne, maska,
                                komunikat);
    }
    int DodajRegulaTemperatur(std::int32_t sn, const std::vector<std::int32_t> &obszary,
                              const QString &komunikat, std::int32_t tryb,
                              const std::vector<std::int32_t> &maksima,
                              const std::vector<std::int32_t> &minima, TDateTime od, TDateTime do_,
                              const QString &nazwa)
    {
        return DodajStrefeTemperatur(sn, obszary, nazwa, tryb, od, do_, minima, maksima,
                                     kMinutyAlarmuTemperatury, komunikat);
    }

    int WyslijNaSerwer(const std::vector<TRekBXML_StrefaPobytu *> *lista) override;
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int OdswiezRekordZSerwera(TRekBXML_StrefaPobytu &r) override;
    int UsunNaSerwerze(const std::vector<TRekBXML_StrefaPobytu *> &lista) override;
    int UsunNaSerwerzeSN(const QString &klucz) override;

    static bool Porownaj(const TRekBXML_StrefaPobytu &a, const TRekBXML_StrefaPobytu &b);

protected:
    void zapiszRekord(const TRekBXML_StrefaPobytu &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_StrefaPobytu> czytajRekord(velmo::LinieBloku block) const override;

private:
    TRekBXML_StrefaPobytu &nowaStrefaZlecenia(std::int32_t sn,
                                              const std::vector<std::int32_t> &obszary,
                                              const QString &nazwa, std::int32_t rodzaj,
                                              TDateTime od, TDateTime do_, const QString &opis);
    int zapiszIWyslij(TRekBXML_StrefaPobytu &r);
};
