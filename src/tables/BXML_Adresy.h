#pragma once

#include "tables/OgolnaBazaXML.h"
#include "tables/WyborXWieleKolumn.h"

// One saved address of the address search: a name and the country, town, street and house
// number to geocode.
struct TRekAdres : TRekNaglowekXML
{
    static constexpr int kNazwa = 40, kKraj = 40, kMiasto = 40, kUlica = 64, kNumer = 15;
    QString S_KR; // country
    QString S_MS; // town
    QString S_UL; // street
    QString S_NR; // house number
};

// "Adresy.xml", tag "ADRES": the saved addresses, local only (never synchronised), sorted by id.
class TOBXML_Adresy : public velmo::RecordTable<TRekAdres>
{
public:
    explicit TOBXML_Adresy(QObject *parent = nullptr, const QString &folder = QString());

    // The defaults of a new record: the next local id (one less than the smallest, at most -1),
    // number 1, modified now, the texts empty.
    void NowyRekord(TRekAdres &r) const;
    // The pick list of every saved address; the position of the chosen record in the list, or -1.
    int WybierzAdres();
    // The pick list's content: the titles "Nazwa", "Kraj", "Miasto", "Ulica", "Numer" and one row
    // per record.
    void WypelnijWybor(velmo::WyborXWieleKolumn &wybor) const;

    static bool Porownaj(const TRekAdres &a, const TRekAdres &b);

protected:
    void zapiszRekord(const TRekAdres &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekAdres> czytajRekord(velmo::LinieBloku block) const override;
};
