// Rules file (FAKE_FFMPEG_RULES), one rule per line, fields separated by tabs:
//   <substring of "program arg1 arg2 ..."; empty matches anything> key=value ...
// keys: exit=N, stderr=TEXT, stdout=TEXT (\n \r \t \\ escapes), delay_ms=N (pause after
// every stderr line), create=1 (write the last argument as a small file first), hang=1 (stay
// silent until killed, 60 s at most), pidfile=PATH (append this run's process id and a line
// break to PATH first). The first matching rule wins; none: exit 0.
// Every run appends "program\x1farg\x1f...\x1e" to FAKE_FFMPEG_LOG.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string unescape(const std::string &text)
{
    std::string out;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '\\' || index + 1 == text.size()) {
            out += text[index];
            continue;
        }
        const char next = text[++index];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
    }
    return out;
}

void writeAll(int descriptor, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

std::map<std::string, std::string> findRule(const std::string &command)
{
    const char *rules_path = std::getenv("FAKE_FFMPEG_RULES");
    std::ifstream rules(rules_path != nullptr ? rules_path : "");
    std::string line;
    while (std::getline(rules, line)) {
        std::istringstream fields(line);
        std::string match;
        std::getline(fields, match, '\t');
        if (command.find(match) == std::string::npos) {
            continue;
        }
        std::map<std::string, std::string> rule;
        std::string field;
        while (std::getline(fields, field, '\t')) {
            const std::size_t equals = field.find('=');
            if (equals != std::string::npos) {
                rule[field.substr(0, equals)] = unescape(field.substr(equals + 1));
            }
        }
        return rule;
    }
    return {};
}

}  // namespace

int main(int argc, char **argv)
{
    std::string program = argv[0];
    program = program.substr(program.find_last_of('/') + 1);
    std::string command = program;
    std::string record = program;
    for (int index = 1; index < argc; ++index) {
        command += ' ';
        command += argv[index];
        record += '\x1f';
        record += argv[index];
    }
    record += '\x1e';
    if (const char *log_path = std::getenv("FAKE_FFMPEG_LOG")) {
        const int log = ::open(log_path, O_WRONLY | O_CREAT | O_APPEND, 0644);
        writeAll(log, record);
        ::close(log);
    }

    std::map<std::string, std::string> rule = findRule(command);
    if (!rule["pidfile"].empty()) {
        const int pids = ::open(rule["pidfile"].c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        writeAll(pids, std::to_string(::getpid()) + '\n');
        ::close(pids);
    }
    if (rule["create"] == "1" && argc > 1) {
        std::ofstream(argv[argc - 1]) << "partial output";
    }
    writeAll(1, rule["stdout"]);
    const int delay_ms = std::atoi(rule["delay_ms"].c_str());
    const std::string &errors = rule["stderr"];
    std::size_t start = 0;
    while (start < errors.size()) {
        std::size_t end = errors.find_first_of("\r\n", start);
        end = end == std::string::npos ? errors.size() : end + 1;
        writeAll(2, errors.substr(start, end - start));
        start = end;
        if (delay_ms > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        }
    }
    if (rule["hang"] == "1") {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 1;
    }
    return std::atoi(rule["exit"].c_str());
}
