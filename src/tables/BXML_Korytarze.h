#pragma once

#include "core/RoboczeGeometria.h"
#include "tables/TabelaSynchronizowana.h"

#include <functional>
#include <optional>

// A point of a corridor: x the longitude, y the latitude, in millionths of a degree.
using TRekPunktKorytarza = velmo::MicroPoint;

// A corridor: a route of points with a width on either side, an optional validity period, colours,
// a start, an end and intermediate points. Unlike the common header, XID comes first and the name
// holds up to 100 characters.
struct TRekBXML_Korytarz : TRekNaglowekXML
{
    TDateTime D_OO = 0;                              // start of validity; 0 or less: open
    TDateTime D_OD = 0;                              // end of validity; 0 or less: open
    std::int32_t I_KT = 16777215;                    // kept with the corridor, unused here
    std::int32_t I_KN = 0;                           // kept with the corridor, unused here
    std::int32_t I_KK = 255;                         // colour of the line on maps
    std::int32_t I_ML = 200;                         // width in metres
    QString S_OP;                                    // description, 250, may hold line breaks
    std::vector<TRekPunktKorytarza> Trasa;           // the route (I_O, I_A)
    TRekPunktKorytarza I_PP;                         // start point (I_PPO, I_PPA)
    TRekPunktKorytarza I_KKP;                        // end point (I_KKO, I_KKA)
    std::vector<TRekPunktKorytarza> PunktyPosrednie; // (I_P, I_B)
    std::vector<std::int32_t> Odcinki;               // positions in Trasa (I_I)
    // not stored
    std::int32_t Zaznaczony = 0;
    std::int32_t BrakNaSerwerze = 0;
    // bounding rectangle of Trasa in degrees, valid after WczytajZProstokatami
    double ProstokatMinDl = 0, ProstokatMinSz = 0, ProstokatMaxDl = 0, ProstokatMaxSz = 0;
};

inline std::int32_t indexKey(const TRekBXML_Korytarz &r)
{
    return r.XID;
}

// A numbered point of a navigation route request: degrees and the number of the gap between
// stations in which it lies.
struct TPunktTrasyPTV
{
    velmo::GeoPoint punkt;
    std::int32_t odcinek = 0;
};

// The route request writer of orders and route plans (GeometriaTrasy.ZapiszZadanieTrasy): file
// path, route name, numbered points, stations; true when the file was written.
using ZapisZadaniaTrasy = std::function<bool(const QString &path, const QString &name,
                                             const std::vector<TPunktTrasyPTV> &points,
                                             const std::vector<velmo::GeoPoint> &stations)>;
// The pick-one list "Wybierz" of the shared dialogs: the chosen text, nothing after cancel.
using WyborZListy = std::function<std::optional<QString>(const QStringList &items)>;

// "Korytarze.xml", tag "KORYTARZ", kind 12, sorted by XID. The same class holds the read-only
// toll roads of "DrogiPlatne.xml" in the program folder.
class TOBXML_Korytarze : public velmo::SyncedTable<TRekBXML_Korytarz>
{
public:
    explicit TOBXML_Korytarze(QObject *parent = nullptr, const QString &folder = QString());
    // The toll-road table: "DrogiPlatne.xml" in the program folder, never saved or exchanged.
    static std::unique_ptr<TOBXML_Korytarze> TabelaDrogPlatnych(QObject *parent = nullptr);

    static constexpr int kNazwa = 100, kOpis = 250, kOpisKodowany = 256, kCzescOpisu = 64;
    // Positions in the tags have four digits.
    static constexpr std::size_t kMaksPozycji = 10000;
    static constexpr std::int32_t kPozaKorytarzem = 99999999;
    static constexpr std::int32_t kBladOdleglosci = 9999999;

    void InicjujRekord(TRekBXML_Korytarz &r) const;
    std::unique_ptr<TRekBXML_Korytarz> NowyRekord() const;
    static void KopiujRekord(TRekBXML_Korytarz &target, const TRekBXML_Korytarz &source);

    bool WczytajZProstokatami();
    void ProstokatyOtaczajace();
    bool UsunPowtorzonePunktyIZapisz();
    // Why the record cannot be written (a list longer than its tags can number), or nothing.
    static std::optional<QString> BladDlugosci(const TRekBXML_Korytarz &r);

    static bool CzyAktywny(const TRekBXML_Korytarz &r, TDateTime teraz);
    static bool CzyAktywny(const TRekBXML_Korytarz &r);
    static bool PunktWProstokacie(const TRekBXML_Korytarz &r, double dl, double sz);
    // Whole metres from the corridor's route; `hint` (a position in Trasa, -1 none) limits the
    // search for the nearest point to 50 points either side and gets the position found.
    static std::int32_t OdlegloscOdKorytarza(const TRekBXML_Korytarz &r, std::int32_t &hint,
                                             double dl, double sz);
    TRekBXML_Korytarz *KorytarzDlaPunktu(double dl, double sz) const;
    int IndeksNazwy(const QString &name) const;
    TRekBXML_Korytarz *KorytarzWgId(std::int32_t id) const;
    int IndeksWgId(std::int32_t id) const;
    static bool CzyDrogaPlatna(std::int32_t id) { return id < -99999; }

    // The pick-one list of the corridors' names (without local ones when asked), sorted; the
    // position of the first corridor of the chosen name, -1 after cancel or without a match.
    int WybierzZListy(bool bezLokalnych) const;
    static void ustawWyborZListy(WyborZListy wybor);

    int WyslijNaSerwer(const std::vector<TRekBXML_Korytarz *> *lista) override;
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int UsunNaSerwerze(const std::vector<TRekBXML_Korytarz *> &lista) override;
    int UsunNaSerwerzePaczkami(const std::vector<TRekBXML_Korytarz *> &lista);

    // The corridor as a route request of the navigation engine; false when there is no writer,
    // the route is empty or the file was not written.
    bool ZapiszJakoTrasePTV(const TRekBXML_Korytarz &r, const QString &path,
                            const QString &name) const;
    // The section number of each route point (see ZapiszJakoTrasePTV).
    static std::vector<std::int32_t> NumeryOdcinkow(const TRekBXML_Korytarz &r);
    static void ustawZapisZadaniaTrasy(ZapisZadaniaTrasy writer);

    static bool Porownaj(const TRekBXML_Korytarz &a, const TRekBXML_Korytarz &b)
    {
        return a.XID < b.XID;
    }

protected:
    void zapiszRekord(const TRekBXML_Korytarz &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_Korytarz> czytajRekord(velmo::LinieBloku block) const override;
};
