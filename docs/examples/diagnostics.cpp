// SPDX-License-Identifier: MIT
// Diagnostics: the trace log, call-stack records, a condition check that
// holds, and version numbers from RCS keyword strings.
#include <cstdio>

#include <tessel/tessel.h>

// showFile(name): prints a file's lines; the trace log's first line, which
// carries the time the log started, is skipped.
void showFile(const char* name, int skipFirst) {
    std::FILE* file = std::fopen(name, "r");
    if (file == nullptr) return;
    std::printf("%s:\n", name);
    char line[256];
    for (int n = 0; std::fgets(line, sizeof line, file) != nullptr; ++n)
        if (!(skipFirst && n == 0)) std::printf("  %s", line);
    std::fclose(file);
}

void inner() {
    callStack here("inner", __LINE__);
    tracer nested;  // one more tab before every line while it lives
    tracer::fileName = "src\\diagnostics.cpp";
    tracer::lineNo = __LINE__;
    tracer::log("inside, %d deep", tracer::indent);
    callStack::dump();  // writes the records, innermost first, to "Call Stack"
}

int main() {
    std::remove("trace.log");
    tracer::traceOn();
    callStack here("main", __LINE__);
    tracer::fileName = "diagnostics.cpp";
    tracer::lineNo = __LINE__;
    tracer::log("starting");
    inner();
    tracer::traceOff();
    tracer::log("not written: tracing is off");

    // A check that holds returns; one that fails logs, dumps the records and
    // ends the process with status 1.
    _FailIf(1 + 1 != 2, "1 + 1 != 2", __FILE__, __LINE__);

    showFile("trace.log", 1);
    showFile("Call Stack", 0);

    // getRCSVersion returns one static area that the next call overwrites:
    // copy each result before asking again.
    CString first = getRCSVersion("$Revision: 1.5 $");
    CString second = getRCSVersion("$Revision: 2.10.3 $");
    CString unexpanded = getRCSVersion("$Revision$");
    std::printf("%s %s %s\n", static_cast<const char*>(first), static_cast<const char*>(second),
                static_cast<const char*>(unexpanded));
    std::remove("trace.log");
    std::remove("Call Stack");
    return 0;
}
