// Summary of one bench/run: reads the run records that every benchmark program
// appended (program, name, repetition, CPU ns, label), prints one table of
// every duduzu/peer ratio and the table of cost curves with their fitted
// exponents, and writes both as JSON.
//
// Usage: summarize RECORDS RESULTS.json MACHINE-DESCRIPTION
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Times {
  // A second record for the same repetition overwrites the first.
  std::map<long, double> byRep;  // repetition -> CPU ns
  double median() const {
    std::vector<double> v;
    for (const auto& [rep, t] : byRep) v.push_back(t);
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    // Empty gives 0, which main treats as absent; an even count averages the middle two: {3, 1, 2,
    // 4} gives (2 + 3) / 2 = 2.5.
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
};

struct Pair {
  std::string program;
  Times ours, peer;
};

struct Curve {
  std::string model;
  std::map<long, Times> bySize;
};

// Least-squares slope of log y over log x.
double slope(const std::vector<double>& x, const std::vector<double>& y) {
  double n = static_cast<double>(x.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    double lx = std::log(x[i]), ly = std::log(y[i]);
    sx += lx, sy += ly, sxx += lx * lx, sxy += lx * ly;
  }
  // Needs at least two distinct x and positive values: x = {100, 1000}, y = {1, 10} gives 1.
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// The cost that a model predicts at size n: "n", "n log n", or a square
// ("n^2", and "n*m" measured with m = n).
double modelCost(const std::string& model, double n) {
  // The base of the logarithm only scales the cost by a constant, which leaves the log-log slope
  // unchanged.
  if (model == "n log n") return n * std::log2(n);
  if (model == "n^2" || model == "n*m") return n * n;
  return n;
}

std::string json(const std::string& s) {
  std::string out = "\"";
  for (char c : s) out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
  return out + "\"";
}

std::string timeText(double ns) {
  char buf[32];
  // 1500000 ns prints as "1.50 ms", 2500 ns as "2.50 us".
  if (ns >= 1e6)
    snprintf(buf, sizeof buf, "%.2f ms", ns / 1e6);
  else if (ns >= 1e3)
    snprintf(buf, sizeof buf, "%.2f us", ns / 1e3);
  else
    snprintf(buf, sizeof buf, "%.1f ns", ns);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: %s RECORDS RESULTS.json MACHINE\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  std::map<std::string, Pair> pairs;  // case name without the side
  std::map<std::string, Curve> curves;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string program, name, rep, ns, label;
    // Records need at least four tab-separated fields; shorter lines are skipped, and the label is
    // the rest of the line.
    if (!std::getline(fields, program, '\t') || !std::getline(fields, name, '\t') ||
        !std::getline(fields, rep, '\t') || !std::getline(fields, ns, '\t'))
      continue;
    std::getline(fields, label);
    long repetition = std::stol(rep);
    double time = std::stod(ns);
    if (name.rfind("BM_Curve_", 0) == 0) {
      size_t slash = name.find('/');
      // The 9 characters of "BM_Curve_" are dropped: "BM_Curve_StrToTokenList/1000" gives the
      // curve "StrToTokenList" at size 1000.
      Curve& c = curves[name.substr(9, slash - 9)];
      c.model = label;
      c.bySize[std::stol(name.substr(slash + 1))].byRep[repetition] = time;
      continue;
    }
    for (const char* side : {"_duduzu", "_peer"}) {
      size_t at = name.find(side);
      if (at == std::string::npos) continue;
      // "BM_ParamDefGetInt_duduzu/100" becomes "ParamDefGetInt/100", so each argument forms its
      // own pair; side[1] tells "_duduzu" from "_peer".
      std::string key = name.substr(0, at) + name.substr(at + strlen(side));
      if (key.rfind("BM_", 0) == 0) key = key.substr(3);
      Pair& p = pairs[key];
      p.program = program;
      (side[1] == 'd' ? p.ours : p.peer).byRep[repetition] = time;
    }
  }

  std::ostringstream out;
  out << "{\n  \"machine\": " << json(argv[3]) << ",\n  \"pairs\": [";
  printf(
      "\nEvery pair, ours/peer CPU time (median of the repetitions; worst: the highest\n"
      "ratio of one repetition against the peer's run of the same repetition)\n\n");
  printf("%-14s %-34s %12s %12s %7s %7s\n", "program", "case", "duduzu", "peer", "ratio", "worst");
  bool first = true;
  std::vector<std::pair<std::string, std::string>> ordered;
  // The pairs map sorts by case alone; this list sorts by program first, then case.
  for (const auto& [key, p] : pairs) ordered.push_back({p.program, key});
  std::sort(ordered.begin(), ordered.end());
  for (const auto& [program, key] : ordered) {
    const Pair& p = pairs[key];
    double ours = p.ours.median(), peer = p.peer.median();
    // A case with either side missing has median 0 and is left out.
    if (ours <= 0 || peer <= 0) continue;
    double worst = 0;
    // Only repetitions present on both sides count towards the worst ratio.
    for (const auto& [rep, t] : p.ours.byRep) {
      auto other = p.peer.byRep.find(rep);
      if (other != p.peer.byRep.end()) worst = std::max(worst, t / other->second);
    }
    printf("%-14s %-34s %12s %12s %7.2f %7.2f\n", program.c_str(), key.c_str(),
           timeText(ours).c_str(), timeText(peer).c_str(), ours / peer, worst);
    char row[512];
    snprintf(row, sizeof row,
             "%s\n    {\"program\": %s, \"case\": %s, \"duduzu_ns\": %.1f, \"peer_ns\": %.1f, "
             "\"ratio\": %.3f, \"worst_ratio\": %.3f}",
             first ? "" : ",", json(program).c_str(), json(key).c_str(), ours, peer, ours / peer,
             worst);
    out << row;
    first = false;
  }
  out << "\n  ],\n  \"curves\": [";

  printf(
      "\nCost curves (median CPU time per size; exponents fitted on log-log over the\n"
      "sizes; steepest: the highest exponent between two neighbouring sizes)\n\n");
  printf("%-22s %-8s %-40s %8s %8s %9s\n", "curve", "model", "sizes: time", "fitted", "expected",
         "steepest");
  first = true;
  for (const auto& [name, c] : curves) {
    std::vector<double> n, t, model;
    std::string sizes;
    for (const auto& [size, times] : c.bySize) {
      n.push_back(static_cast<double>(size));
      t.push_back(times.median());
      model.push_back(modelCost(c.model, static_cast<double>(size)));
      sizes += (sizes.empty() ? "" : ", ") + std::to_string(size) + ": " + timeText(t.back());
    }
    // One size gives no slope: the fit would divide by zero.
    if (n.size() < 2) continue;
    // expected is the slope of the model's own costs over the same sizes, so "n" gives 1 and "n^2"
    // gives 2.
    double fitted = slope(n, t), expected = slope(n, model), steepest = 0;
    for (size_t i = 1; i < n.size(); ++i)
      steepest = std::max(steepest, std::log(t[i] / t[i - 1]) / std::log(n[i] / n[i - 1]));
    printf("%-22s %-8s %-40s %8.2f %8.2f %9.2f\n", name.c_str(), c.model.c_str(), sizes.c_str(),
           fitted, expected, steepest);
    out << (first ? "" : ",") << "\n    {\"curve\": " << json(name)
        << ", \"model\": " << json(c.model) << ", \"sizes\": [";
    for (size_t i = 0; i < n.size(); ++i) out << (i ? ", " : "") << static_cast<long>(n[i]);
    out << "], \"ns\": [";
    for (size_t i = 0; i < t.size(); ++i) {
      char v[32];
      snprintf(v, sizeof v, "%s%.1f", i ? ", " : "", t[i]);
      out << v;
    }
    char tail[128];
    snprintf(tail, sizeof tail, "], \"fitted\": %.3f, \"expected\": %.3f, \"steepest\": %.3f}",
             fitted, expected, steepest);
    out << tail;
    first = false;
  }
  out << "\n  ]\n}\n";
  // The JSON is written in one piece after both tables are printed.
  std::ofstream(argv[2]) << out.str();
  printf("\nFigures written to %s\n", argv[2]);
  return 0;
}
