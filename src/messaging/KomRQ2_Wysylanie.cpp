/*
 * Sends operator text to vehicle terminals through the callbacks of TUslugiWysylania and keeps the
 * pick lists that go with it. A single send uploads the attachments first, because the names they
 * get become tags in the message text, and only then posts the message. A group send sorts the
 * vehicles by form and posts at most one request per form. Failures are shown through the message
 * callback and also come back in the result, so a caller without that callback still learns the
 * message status.
 */
#include "messaging/KomRQ2_Wysylanie.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/TextLines.h"
#include "messaging/KomRQ_Formy.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace KomRQ {

namespace {

const QString kTytulBledu = QStringLiteral("Problem z wysłaniem komunikatu");

void pokazBlad(const TUslugiWysylania &u, int status)
{
    if (u.komunikat)
        u.komunikat(QStringLiteral("Wystąpił błąd numer:") + QString::number(status), kTytulBledu);
}

void uwaga(const TUslugiWysylania &u, const QString &tekst)
{
    if (u.komunikat)
        u.komunikat(tekst, QStringLiteral("Uwaga"));
}

// Uploads one attachment; its name in the terminal's folder, or empty after reporting why not.
QString wyslijZalacznik(const TUslugiWysylania &u, std::int32_t sn, const QString &sciezka,
                        TDateTime czas)
{
    const QFileInfo info(sciezka);
    // Checking the size before opening keeps an oversized file from being read into memory. A
    // missing file passes this test and fails at the open below, so it is reported with 255.
    if (info.exists() && !RozmiarDozwolony(sciezka, info.size())) {
        uwaga(u, QStringLiteral("Za duży plik: ") + sciezka);
        return {};
    }
    QFile f(sciezka);
    QByteArray dane;
    // Holds 255 until the file has been read without error, then -1 for "read, not uploaded yet",
    // and finally the upload's own result. Only -1 leads to an upload.
    int wynik = kBladOdczytuZalacznika;
    if (f.open(QIODevice::ReadOnly)) {
        dane = f.readAll();
        // a file that grew past its limit since it was chosen is not sent either
        if (f.error() == QFileDevice::NoError && !RozmiarDozwolony(sciezka, dane.size())) {
            uwaga(u, QStringLiteral("Za duży plik: ") + sciezka);
            return {};
        }
        if (f.error() == QFileDevice::NoError)
            wynik = -1;
    }
    const QString nazwa = NazwaZalacznika(sn, info.fileName(), czas);
    if (wynik < 0)
        wynik = u.wyslijPlik ? u.wyslijPlik(dane, QByteArrayLiteral("\\QLDT\\Wyslane\\"),
                                            velmo::toCp1250(nazwa))
                             : kBladOdczytuZalacznika;
    if (wynik != 0) {
        uwaga(u, QStringLiteral("Problem z wysłaniem załącznika: ") + QString::number(wynik));
        return {};
    }
    return nazwa;
}

// Serial numbers 12 and 7 give "12,7"; the order of the input is kept.
QByteArray listaSN(const std::vector<std::int32_t> &sn)
{
    QByteArray out;
    for (std::int32_t s : sn) {
        if (!out.isEmpty())
            out += ',';
        out += QByteArray::number(s);
    }
    return out;
}

void sortuj(QStringList &lista)
{
    std::stable_sort(lista.begin(), lista.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

TWynikWysylania WyslijDoPojazdu(const TUslugiWysylania &u, std::int32_t sn, const QString &tytul,
                                const QString &operatorNazwa, const QString &tekst,
                                const QStringList &zalaczniki)
{
    TWynikWysylania w;
    w.tekstEdytora = tekst;
    const bool sformatowany = u.sformatowany && u.sformatowany(sn);
    const QByteArray nr = QByteArray::number(sn);
    if (sformatowany) {
        // Taken once, so the attachment names and the message all carry the same time.
        const TDateTime czas = u.teraz ? u.teraz() : velmo::now();
        for (const QString &sciezka : zalaczniki) {
            const QString nazwa = wyslijZalacznik(u, sn, sciezka, czas);
            // An empty name means the failure has already been reported; the remaining attachments
            // are still tried.
            if (nazwa.isEmpty())
                continue;
            w.wyslaneZalaczniki << nazwa;
            w.tekstEdytora += QStringLiteral("\n<ZALWYS>") + nazwa + QStringLiteral("</ZALWYS>");
        }
        // Unlike the other callbacks, wyslijKomunikat is called without a check, so it must be
        // set.
        w.status = u.wyslijKomunikat(nr, TekstSformatowany(tytul, operatorNazwa, w.tekstEdytora),
                                     czas);
    } else {
        w.status = u.wyslijKomunikat(nr, TekstProsty(tekst), 0);
    }
    if (w.status != kStatusOK)
        pokazBlad(u, w.status);
    return w;
}

int WyslijGrupowo(const TUslugiWysylania &u, const std::vector<std::int32_t> &sn,
                  const QString &tytul, const QString &operatorNazwa, const QString &tekst)
{
    std::vector<std::int32_t> sformatowane, proste;
    for (std::int32_t s : sn)
        (u.sformatowany && u.sformatowany(s) ? sformatowane : proste).push_back(s);
    int blad = 0;
    // A failed formatted request does not stop the plain one. If they return 500 and 404, both
    // have been sent and 500 is reported.
    auto wyslij = [&](const std::vector<std::int32_t> &lista, const QString &t) {
        if (lista.empty())
            return;
        const int status = u.wyslijKomunikat(listaSN(lista), t, 0);
        if (status != kStatusOK && blad == 0)
            blad = status;
    };
    wyslij(sformatowane, TekstSformatowany(tytul, operatorNazwa, tekst));
    wyslij(proste, TekstProsty(tekst));
    if (blad != 0) {
        pokazBlad(u, blad);
        return blad;
    }
    if (u.komunikat)
        u.komunikat(QStringLiteral("Wysłano komunikat"), QStringLiteral("Wykonano"));
    return kStatusOK;
}

bool DodajDoListy(QStringList &lista, const QString &tekst, const QString &plik)
{
    if (tekst.isEmpty() || lista.contains(tekst, Qt::CaseInsensitive))
        return false;
    // The file is written before the sort, so the new entry stands last there; WczytajListe
    // restores the order when it reads the file.
    lista << tekst;
    // the list in memory keeps the name; a file that could not be written is not a silent loss
    if (!velmo::zapiszLinieCp1250(plik, lista))
        TraceBledow(QStringLiteral("Błąd zapisu pliku ") + plik);
    sortuj(lista);
    return true;
}

QStringList WczytajListe(const QString &plik)
{
    QStringList lista;
    if (QFile::exists(plik))
        velmo::czytajLinieCp1250(plik, lista);
    // Empty lines in the file would otherwise become entries, which DodajDoListy refuses to add.
    lista.removeAll(QString());
    sortuj(lista);
    return lista;
}

} // namespace KomRQ
