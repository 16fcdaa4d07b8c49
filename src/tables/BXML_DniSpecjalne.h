#pragma once

#include "tables/TabelaSynchronizowana.h"

// A special day (a day off, a holiday, another marked day) of one vehicle, or of the global
// calendar (SN 1): DATA is its first day, I_ILD the number of days.
struct TRekBXML_DzienSpec : TRekNaglowekXML
{
    QString S_TYP;                 // type, 60
    QString S_RDJ;                 // kind, 60
    std::int32_t I_ILD = 1;        // number of days
    std::int32_t I_KLN = 0;        // text colour
    std::int32_t I_KLT = 16777215; // background colour
    // not stored
    std::int32_t Zaznaczony = 0;
    std::int32_t BrakNaSerwerze = 0;
    QString NazwaWyswietlana;
};

inline std::int32_t indexKey(const TRekBXML_DzienSpec &r)
{
    return r.XID;
}

// "DniSpec.xml", tag "DZIENSPC", kind 11, sorted by the text "SN;XDATA rounded" compared byte by
// byte. The template instance reads "DniSpec_Szablony.xml" in the program folder.
class TOBXML_DzienSpec : public velmo::SyncedTable<TRekBXML_DzienSpec>
{
public:
    explicit TOBXML_DzienSpec(QObject *parent = nullptr, const QString &folder = QString());
    // The read-only templates of "DniSpec_Szablony.xml" in the program folder.
    static std::unique_ptr<TOBXML_DzienSpec> TabelaSzablonow(QObject *parent = nullptr);

    static constexpr int kTekst = 60;

    // The defaults, numbered with the next local identifier.
    void InicjujRekord(TRekBXML_DzienSpec &r) const;
    std::unique_ptr<TRekBXML_DzienSpec> NowyRekord() const;
    static void KopiujRekord(TRekBXML_DzienSpec &target, const TRekBXML_DzienSpec &source)
    {
        target = source;
    }
    static QByteArray KluczSortowania(const TRekBXML_DzienSpec &r);

    int WyslijNaSerwer(const std::vector<TRekBXML_DzienSpec *> *lista) override;
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int UsunNaSerwerze(const std::vector<TRekBXML_DzienSpec *> &lista) override;
    int UsunNaSerwerzePaczkami(const std::vector<TRekBXML_DzienSpec *> &lista);

    static bool Porownaj(const TRekBXML_DzienSpec &a, const TRekBXML_DzienSpec &b)
    {
        return KluczSortowania(a) < KluczSortowania(b);
    }

protected:
    void zapiszRekord(const TRekBXML_DzienSpec &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_DzienSpec> czytajRekord(velmo::LinieBloku block) const override;
};
