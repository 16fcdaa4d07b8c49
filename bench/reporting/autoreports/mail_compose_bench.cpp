// Composing the report e-mail: a message with four attachments of 2 MB against base64-encoding the
// same bytes alone (the least any composer must do). Target: a ratio within 2.
#include "reporting/autoreports/MimeMessage.h"

#include "CpuRatio.h"

#include <benchmark/benchmark.h>

namespace {

velmo::MimeMessage mailBenchMessage()
{
    velmo::MimeMessage m;
    m.sender = QStringLiteral("raporty@firma.pl");
    m.recipients = {QStringLiteral("a@x.pl"), QStringLiteral("b@y.pl")};
    m.subject = QStringLiteral("Raport eksploatacji – Łódź");
    m.body = QByteArray("Raport\n\rStopka \xB6\n\r").repeated(20);
    m.date = QDateTime::currentDateTime();
    m.messageId = QStringLiteral("1234@firma.pl");
    for (int a = 0; a < 4; ++a) {
        QByteArray data(2 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < data.size(); ++i)
            data[i] = char((i * 131 + a * 17 + i / 4093) & 0xff);
        m.attachments.push_back({QStringLiteral("Raport_%1.pdf").arg(a), data});
    }
    return m;
}

void BM_MailComposeVsBase64(benchmark::State &state)
{
    const velmo::MimeMessage m = mailBenchMessage();
    velmo::bench::ratio(
            state, [&] { benchmark::DoNotOptimize(velmo::composeMimeMessage(m)); },
            [&] {
                for (const velmo::MimeAttachment &a : m.attachments)
                    benchmark::DoNotOptimize(a.data.toBase64());
            });
}
BENCHMARK(BM_MailComposeVsBase64)->Unit(benchmark::kMillisecond);

} // namespace
