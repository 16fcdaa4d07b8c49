#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

namespace velmo {
class HttpConnection;
struct HttpResult;
} // namespace velmo

// Results of the binary and file transfers.
namespace WynikBin {
inline constexpr int OK = 0;
inline constexpr int Status = 2;           // a status other than 200
inline constexpr int WyjatekOdczytu = 253; // an exception while decoding or saving
inline constexpr int Przerwane = 254;      // the stall watchdog dropped the request
inline constexpr int Wyjatek = 255;        // an exception (or no answer) during the exchange
inline constexpr int BrakWartosci = 310;   // the answer lacks the expected value
} // namespace WynikBin

// The module of the commands that move files and binary packs, with an HTTP connection of its own
// (read time-out 180 s). Each user creates an instance in the thread that uses it and frees it
// afterwards. Every command logs in again once on 201 and repeats the same request.
class TOXMLDataBin : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLimitOdczytuMs = 180000;
    // An inflated answer larger than this is refused rather than held in memory.
    static constexpr qsizetype kNajwiekszyPlik = qsizetype(256) << 20;

    explicit TOXMLDataBin(QObject *parent = nullptr);
    ~TOXMLDataBin() override;

    // PrzeslijObszary2: asks the server to prepare the compressed areas file (of the index, when
    // given); its name in `plik`. 0 (200 and a name), 310 otherwise, 255 an exception.
    int PobierzObszaryPlik(const QByteArray &indeks, QByteArray &plik);
    // TransPlikCzyJest: the HTTP status (200 ready), 255 an exception or no answer.
    int CzyPlikGotowy(const QByteArray &plik);
    // TransPlikBin: the file's bytes. 200, 2 another status, 255 an exception or no answer.
    int PobierzPlikBin(const QByteArray &plik, QByteArray &dane);

    // Inflates a whole zlib stream into `out`; false when it is damaged, cut short, followed by
    // other bytes, or larger than the limit.
    static bool Rozpakuj(QByteArrayView packed, QByteArray &out, qsizetype limit = kNajwiekszyPlik);

    // The read time-out (180 s by default; tests shorten it).
    void UstawLimitOdczytu(int ms);

private:
    // Posts the request built by `build` (called again for the repeat after a new login, so that
    // it carries the new session); an empty text means the builder refused a value.
    velmo::HttpResult wyslij(const std::function<QByteArray()> &build);

    std::unique_ptr<velmo::HttpConnection> m_http;
};
