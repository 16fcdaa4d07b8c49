#include "server/XMLDataBin.h"

#include "core/ObslXML.h"
#include "core/RoboczeKompresja.h"
#include "platform/HttpConnection.h"
#include "server/DostepXML.h"
#include "server/RozkazXML.h"

#include <QBuffer>

namespace {

// A memory target that refuses to grow past its limit, so that a stream that inflates without
// bound fails instead of taking the memory.
class CappedBuffer final : public QBuffer
{
public:
    CappedBuffer(QByteArray *data, qsizetype limit)
        : QBuffer(data)
        , m_limit(limit)
    {}

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        if (pos() + len > m_limit)
            return -1;
        return QBuffer::writeData(data, len);
    }

private:
    qsizetype m_limit;
};

QByteArray request(QByteArrayView command, const std::function<void(TRozkazXML &)> &fill)
{
    TRozkazXML q(command, ODostepXML ? ODostepXML->IdSesji() : QByteArray());
    if (fill)
        fill(q);
    return q.tekst();
}

} // namespace

TOXMLDataBin::TOXMLDataBin(QObject *parent)
    : QObject(parent)
    , m_http(std::make_unique<velmo::HttpConnection>())
{
    setObjectName(QStringLiteral("TOXMLDataBin"));
    m_http->setTransferTimeout(kLimitOdczytuMs);
}

TOXMLDataBin::~TOXMLDataBin() = default;

void TOXMLDataBin::UstawLimitOdczytu(int ms)
{
    m_http->setTransferTimeout(ms);
}

velmo::HttpResult TOXMLDataBin::wyslij(const std::function<QByteArray()> &build)
{
    velmo::HttpResult r;
    if (!ODostepXML)
        return r;
    QByteArray text = build();
    if (text.isEmpty())
        return r;
    r = m_http->post(ODostepXML->AdresXML(), text);
    if (r.sent && r.status == 201) {
        ODostepXML->ZalogujPonownie();
        text = build();
        if (text.isEmpty())
            return velmo::HttpResult{};
        r = m_http->post(ODostepXML->AdresXML(), text);
    }
    return r;
}

int TOXMLDataBin::PobierzObszaryPlik(const QByteArray &indeks, QByteArray &plik)
{
    try {
        const velmo::HttpResult r = wyslij([&indeks] {
            return request("PrzeslijObszary2", [&indeks](TRozkazXML &q) {
                q.dodajJesli("IDX", indeks);
                q.dodajLinie("<TRANSPLIKKOMPR></TRANSPLIKKOMPR>");
            });
        });
        if (!r.sent && r.status == 0)
            return WynikBin::Wyjatek;
        if (r.status != 200)
            return WynikBin::BrakWartosci;
        QByteArray name;
        if (!ObslXML::WartoscZnacznika(r.body, "PLIK", name) || name.isEmpty())
            return WynikBin::BrakWartosci;
        plik = name;
        return WynikBin::OK;
    } catch (...) {
        return WynikBin::Wyjatek;
    }
}

int TOXMLDataBin::CzyPlikGotowy(const QByteArray &plik)
{
    try {
        const velmo::HttpResult r = wyslij([&plik] {
            return request("TransPlikCzyJest",
                           [&plik](TRozkazXML &q) { q.dodaj("PLIK", QByteArrayView(plik)); });
        });
        if (r.status == 0)
            return WynikBin::Wyjatek;
        return r.status;
    } catch (...) {
        return WynikBin::Wyjatek;
    }
}

int TOXMLDataBin::PobierzPlikBin(const QByteArray &plik, QByteArray &dane)
{
    try {
        const velmo::HttpResult r = wyslij([&plik] {
            return request("TransPlikBin",
                           [&plik](TRozkazXML &q) { q.dodaj("PLIK", QByteArrayView(plik)); });
        });
        if (r.status == 0)
            return WynikBin::Wyjatek;
        if (!r.sent || r.status != 200)
            return WynikBin::Status;
        dane = r.body;
        return 200;
    } catch (...) {
        return WynikBin::Wyjatek;
    }
}

bool TOXMLDataBin::Rozpakuj(QByteArrayView packed, QByteArray &out, qsizetype limit)
{
    out.clear();
    QByteArray source = packed.toByteArray();
    QBuffer in(&source);
    CappedBuffer target(&out, limit);
    if (!in.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    const bool ok = Robocze::DekompresujStrumien(in, target);
    if (!ok)
        out.clear();
    return ok;
}
