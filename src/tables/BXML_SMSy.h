#pragma once

#include "tables/OgolnaBazaXML.h"

#include <utility>

// One SMS of the history: when it was sent or received, the other party's number and the text.
struct TRekBXML_SMS
{
    TDateTime DT = 0;
    QString NR; // telephone number, 20: normalised by the sender, as the server sent it otherwise
    QString TR; // the text, any length, may hold line breaks
};

// The SMS history, tag "SMS", local only. The program keeps two tables of this class side by
// side, "SMSWys.xml" (sent) and "SMSOdb.xml" (received): every user points the table at one of
// them with UstawPlik right after creating it, the catalogue's "SMSy.xml" is never used. Sorted
// by DT, equal times by NR in the byte order of the stored number.
class TOBXML_SMS : public velmo::RecordTable<TRekBXML_SMS>
{
public:
    explicit TOBXML_SMS(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kNumer = 20;

    // The table's file becomes the given name in the table's folder.
    void UstawPlik(const QString &nazwa);

    static bool Porownaj(const TRekBXML_SMS &a, const TRekBXML_SMS &b);
    // Equal keys keep their list order, so two messages of one second stay in the order in which
    // they were stored.
    void Sortuj() override;

protected:
    void zapiszRekord(const TRekBXML_SMS &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_SMS> czytajRekord(velmo::LinieBloku block) const override;

private:
    static std::pair<TDateTime, QByteArray> klucz(const TRekBXML_SMS &r);
};
