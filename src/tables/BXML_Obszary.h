#pragma once

#include "core/RoboczeGeometria.h"
#include "core/RoboczeTeksty.h"
#include "tables/BXML_ObszaryPola.h"
#include "tables/OgolnaBazaXML.h"

// An area (geofence): name, symbol, colour, categories, times of stay, validity, texts, and its
// shape as a polygon of vertices in millionths of a degree or as a set of addresses, with a
// bounding rectangle in degrees for quick tests.
struct TRekObszary
{
    std::int32_t ID = 0;    // the key
    std::int32_t IDSRV = 0; // the server's identifier, 0 without one
    QString NZ;             // name, 40
    std::int32_t IK = -10;  // symbol, -10 = none
    double X1 = 0, Y1 = 0;  // minima of the vertices' first and second coordinates, degrees
    double X2 = 0, Y2 = 0;  // maxima
    std::vector<velmo::MicroPoint> WW;          // vertices: x first coordinate, y second
    std::vector<Robocze::FiveTextRecord> WA;    // addresses
    std::int32_t T1 = 0, T2 = 0; // minimum and maximum time of stay, minutes
    QString K1, K2;         // categories 1 and 2, 40
    QString KN, AD, II;     // contact, address, information, 40
    QString OP;             // description, 255, may hold line breaks
    std::int32_t B1 = 0;    // bit 0: a zone ("Strefa"), clear: an area ("Obszar")
    QString K3;             // category 3, 40
    QString R1;             // mark of a predefined area, 32
    QString R2;             // second mark, 16
    TDateTime DW = 0;       // valid until
    std::int32_t KL = 0;    // colour
    std::int32_t L1 = 0;    // bit 0: on the server; bit 1: changed since it was sent
    std::uint8_t Wybrany = 0; // chosen in the synchronisation window; never stored
};

inline std::int32_t indexKey(const TRekObszary &r)
{
    return r.ID;
}

// "Obszary.xml", tag "OBSZAR", sorted by ID. Areas travel to the server by commands of their own
// (the areas editor and synchronisation), in this table's record text.
class TOBXML_Obszary : public velmo::RecordTable<TRekObszary>
{
public:
    explicit TOBXML_Obszary(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kNazwa = 40, kOpis = 255, kR1 = 32, kR2 = 16;

    bool WczytajZProstokatami();
    bool ZapiszZUnikalnymiNazwami();
    void NazwyUnikalne();
    void ProstokatyOtaczajace();
    void SortujWgK3();
    void UsunBezOznaczen();
    void InicjujRekord(TRekObszary &r) const { r = TRekObszary{}; }

    TRekObszary *ObszarWgId(std::int32_t id) const;
    TRekObszary *ObszarWgIdSerwera(std::int32_t idSerwera) const;
    TRekObszary *ObszarWgNazwy(const QString &name) const;
    // Sorts the index by name: ObszarWgNazwyIndeks works and ObszarWgId finds nothing until the
    // next Sortuj.
    void SortujIndeksWgNazwy();
    TRekObszary *ObszarWgNazwyIndeks(const QString &name) const;
    std::int32_t NajwiekszeId() const;
    QByteArray RekordNaTekst(const TRekObszary &r) const;
    // The texts of several areas one after another, in one text.
    QByteArray RekordyNaTekst(const std::vector<TRekObszary *> &obszary) const;
    std::unique_ptr<TRekObszary> RekordZLinii(const QList<QByteArray> &lines) const
    {
        return TekstDoRekordu(lines);
    }
    void PrzyjmijIdSerwera(TRekObszary &r);
    // The same for several areas in their order, as one pass over the table: each takes its
    // server id as its id and an area holding that id moves to the largest id + 1.
    void PrzyjmijIdySerwera(const std::vector<TRekObszary *> &obszary);

    static void WyczyscWierzcholki(std::vector<velmo::MicroPoint> *list);
    static void WyczyscListeWA(std::vector<Robocze::FiveTextRecord> *list);
    static void KopiujWierzcholki(const std::vector<velmo::MicroPoint> *source,
                                  std::vector<velmo::MicroPoint> &target);
    static void KopiujListeWA(const std::vector<Robocze::FiveTextRecord> *source,
                              std::vector<Robocze::FiveTextRecord> &target);

    // The editor's row colour by the synchronisation bits L1.
    static velmo::TColor KolorObszaru(const TRekObszary &r);

    void Sortuj() override;
    static bool Porownaj(const TRekObszary &a, const TRekObszary &b) { return a.ID < b.ID; }

    // Fields and cut-outs (BXML_ObszaryPola.h). A new field: the largest id + 1, the name, the
    // field's R1 with no cut-outs, KL black at opacity 128; a new cut-out: the largest id + 1,
    // named by its field's key and its number, R1 "_rol_lvl1", KL 0. Everything else empty.
    void InicjujPole(TRekObszary &r, const QString &nazwa, const QString &klucz) const;
    void InicjujWycinek(TRekObszary &r, const QString &klucz, int numer) const;

    // Empties the list and builds it from every record: fields in table order (the first record
    // of a key wins), then cut-outs attached to the field of their key or, without one, listed
    // as orphans; then the areas through `powierzchnia`, also when the build failed half-way
    // (false then). The list is current until the next load, save or deletion.
    bool ZbudujListePol(TRekListaPol &lista, FunkcjaPowierzchni powierzchnia) const;
    // Frees every entry; the records are not touched.
    static void WyczyscListePol(TRekListaPol &lista);
    // The field entry of the key when the id is -1, otherwise the field entry of the record of
    // that id; never a cut-out; nil when none.
    static RObszOK *ZnajdzPole(const TRekListaPol &lista, std::int32_t id, const QString &klucz);
    // Powierzchnia of every entry, the net area of every field, -1 for every cut-out.
    static void PoliczPowierzchnie(TRekListaPol &lista, FunkcjaPowierzchni powierzchnia);
    // True when the list was built from this table since its last load, save or deletion.
    bool ListaPolAktualna(const TRekListaPol &lista) const;
    // Rebuilds the list when it is not current; false when a rebuild failed half-way.
    bool OdswiezListePol(TRekListaPol &lista, FunkcjaPowierzchni powierzchnia) const;

protected:
    void zapiszRekord(const TRekObszary &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekObszary> czytajRekord(velmo::LinieBloku block) const override;
    // a load, a deletion and a renaming make every field list of the table stale
    void poWczytaniu() override;
    void przedUsunieciem(const TRekObszary *) override { zmianaRekordow(); }
    void poOproznieniu() override { zmianaRekordow(); }

private:
    void zmianaRekordow();

    bool m_indeksWgNazwy = false;
    // the stamp of the records' last load, save or deletion; unique in the process, so that a
    // list never passes for current in another table
    std::uint64_t m_stanRekordow = 0;
};
