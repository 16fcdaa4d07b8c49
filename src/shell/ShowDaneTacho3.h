#pragma once

#include "core/DateTime.h"
#include "events/PomoceEVTacho.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class TOCacheDanychB;

// What the raw tachograph data viewer ("Zaawansowane czasy tacho") computes, apart from its
// window: it asks the server for the raw tachograph data of the drivers, finds the record of the
// vehicle's driver and turns it into the display lines ("label;value;") of its remaining driving
// and rest times.
namespace velmo {

// The display lines as a grid of two columns: the text before the first ";" and the text between
// the first and the second.
class RawTachoLinesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Opis, Wartosc, ColumnCount };

    explicit RawTachoLinesModel(QObject *parent = nullptr);
    void setLines(const QStringList &lines);
    // The two columns of a line.
    static QString column(const QString &line, int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_lines;
};

class RawTachoViewer
{
public:
    // NWPomocniczeSrv::WyslijRozkazDoStrumienia by default.
    using Sender
            = std::function<int(const QList<QByteArray> &lines, QIODevice &answer, bool inflate)>;

    explicit RawTachoViewer(TOCacheDanychB *names = nullptr); // nullptr: OCacheDanychB
    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setClock(std::function<TDateTime()> clock) { m_clock = std::move(clock); }

    // Set by the opener before showing: the vehicle, the first driver identifier of its current
    // event and the driver slot bits of that event (kept; the view does not use them).
    std::int32_t IdPojazdu = 0;
    std::int32_t IdKierowcy = 0;
    std::int32_t BityKierowcy = 0;

    // The work of the window's showing: the caption (the driver's name for the vehicle), the
    // request and the lines. Any failure leaves no lines and shows nothing.
    void FormShow();
    const QString &caption() const { return m_caption; }
    const QStringList &lines() const { return m_lines; }
    RawTachoLinesModel &model() { return m_model; }
    // The lines shown directly (the shots).
    void setLines(const QStringList &lines);

    // The first whole 104-byte record of the data with this driver and this serial number; the
    // search ends at a shorter tail.
    static std::optional<PomoceEV::TRekDaneTacho3> findRecord(QByteArrayView data,
                                                              std::int32_t driver, std::int32_t sn);

private:
    TOCacheDanychB *names() const;

    TOCacheDanychB *m_names = nullptr;
    Sender m_sender;
    std::function<TDateTime()> m_clock;
    QString m_caption;
    QStringList m_lines;
    RawTachoLinesModel m_model;
};

} // namespace velmo
