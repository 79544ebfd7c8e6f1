#include "engine/fakeffmpeg/fakeffmpegfixture.h"

#include <QDir>
#include <QFile>

namespace velmora::testing {

FakeFfmpeg::FakeFfmpeg()
    : m_old_path(qgetenv("PATH"))
    , m_log_path(m_folder.filePath(QStringLiteral("calls.log")))
    , m_rules_path(m_folder.filePath(QStringLiteral("rules.txt")))
{
    const QString fake = QString::fromUtf8(VELMORA_FAKE_FFMPEG);
    QFile::link(fake, m_folder.filePath(QStringLiteral("ffmpeg")));
    QFile::link(fake, m_folder.filePath(QStringLiteral("ffprobe")));
    qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_old_path);
    qputenv("FAKE_FFMPEG_LOG", QFile::encodeName(m_log_path));
    qputenv("FAKE_FFMPEG_RULES", QFile::encodeName(m_rules_path));
    reset();
}

FakeFfmpeg::~FakeFfmpeg()
{
    qputenv("PATH", m_old_path);
    qunsetenv("FAKE_FFMPEG_LOG");
    qunsetenv("FAKE_FFMPEG_RULES");
}

bool FakeFfmpeg::isValid() const
{
    return m_folder.isValid() && QFile::exists(m_folder.filePath(QStringLiteral("ffmpeg")));
}

QString FakeFfmpeg::folder() const
{
    return m_folder.path();
}

void FakeFfmpeg::setRules(const QList<QStringList> &rules)
{
    QFile file(m_rules_path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QStringList &rule : rules) {
        file.write(rule.join(QLatin1Char('\t')).toUtf8() + '\n');
    }
}

QList<QStringList> FakeFfmpeg::calls() const
{
    QFile file(m_log_path);
    QList<QStringList> calls;
    if (!file.open(QIODevice::ReadOnly)) {
        return calls;
    }
    const QList<QByteArray> records = file.readAll().split('\x1e');
    for (const QByteArray &record : records) {
        if (record.isEmpty()) {
            continue;
        }
        QStringList call;
        for (const QByteArray &field : record.split('\x1f')) {
            call << QString::fromUtf8(field);
        }
        calls << call;
    }
    return calls;
}

void FakeFfmpeg::reset()
{
    QFile::remove(m_log_path);
    setRules({});
}

QString FakeFfmpeg::escaped(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return out;
}

}  // namespace velmora::testing
