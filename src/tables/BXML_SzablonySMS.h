#pragma once

#include "tables/OgolnaBazaXML.h"

// One named SMS template.
struct TRekBXML_SzabSMS
{
    QString NZ; // the name, 40: the key by which templates are found
    QString NR; // a telephone number, 20; the program's own templates leave it empty
    QString TR; // the text, any length, may hold line breaks
};

// "SzabSMS.xml", tag "SZSMS": the SMS templates, shared by the SMS and the terminal message
// panels, local only. Sorted by NZ in the byte order of the stored name (case-sensitive).
class TOBXML_SzabSMS : public velmo::RecordTable<TRekBXML_SzabSMS>
{
public:
    explicit TOBXML_SzabSMS(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kNazwa = 40, kNumer = 20;

    void InicjujRekord(TRekBXML_SzabSMS &r) const;
    // The position of the first template in list order whose name is exactly the given one
    // (letter case counts), -1 when none; it does not need the list sorted.
    int ZnajdzSzablon(const QString &nazwa) const;

    static bool Porownaj(const TRekBXML_SzabSMS &a, const TRekBXML_SzabSMS &b);
    // Equal names keep their list order.
    void Sortuj() override;

protected:
    void zapiszRekord(const TRekBXML_SzabSMS &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_SzabSMS> czytajRekord(velmo::LinieBloku block) const override;

private:
    static QByteArray klucz(const TRekBXML_SzabSMS &r);
};
