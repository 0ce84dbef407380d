#include "jigsaw_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "games/jigsaw/jigsaw_layout.h"

namespace assetgen::jigsaw {

namespace {

// The scene's own layout tables (games/jigsaw), row for row: home position and picture offset
// of each piece.
// The game keeps the table values as floats; every value is written with at most three decimals,
// so rounding there gives back the exact numbers the masks are fitted to.
double exact(float v) {
    return std::round(double(v) * 1000.0) / 1000.0;
}

// Built on first use, not at start-up: the game's tables are themselves built at start-up, in
// another file, and the order of the two is not defined.
const std::array<ChoiceTable, kChoices>& tables() {
    static const std::array<ChoiceTable, kChoices> all = [] {
        std::array<ChoiceTable, kChoices> out;
        for (int c = 1; c <= kChoices; ++c) {
            const ::jigsaw::Choice& choice = ::jigsaw::choice(c);
            ChoiceTable& t = out[size_t(c - 1)];
            t.cols = choice.columns;
            t.rows = choice.rows;
            for (const ::jigsaw::PieceLayout& p : ::jigsaw::layout(c))
                t.pieces.push_back(
                    {exact(p.home.x), exact(p.home.y), exact(p.offset.x), exact(p.offset.y)});
        }
        return out;
    }();
    return all;
}

// Tab depths, as a fraction of the cell, that still look like a jigsaw and leave the knobs of
// two neighbouring sides clear of each other.
constexpr double kDepthMin = 0.2;
constexpr double kDepthMax = 0.4;
// Head radius of a knob: a share of its depth, and at most this share of its edge.
constexpr double kHeadOfDepth = 0.46;
constexpr double kHeadOfEdge = 0.15;

// One axis of one choice. A "line" is a row of pieces (for x) or a column (for y); along it the
// pieces are separated by seams at fixed positions, the same for every line (straight seams).
struct AxisFit {
    std::vector<double> lattice;             // seam positions, m + 1 of them, ends at +-size/2
    std::vector<std::vector<int>> bump;      // [line][seam - 1]: +1 the knob points toward +axis
    std::vector<std::vector<double>> depth;  // [line][seam - 1]
    double worst = 0, sumSq = 0;
};

struct LineFit {
    double worst = 0, sumSq = 0;
    std::vector<int> bump;
    std::vector<double> depth;
};

// For one line: the wanted canvas centres `u` and the seams. A piece spanning [a, b] with a knob
// of depth dR on its far side and dL on its near side has its tight centre at
// (a + b + dR - dL) / 2, so each piece asks for dR - dL = 2u - a - b. Every depth belongs to
// exactly one piece (the one the knob sticks out of), so for each pattern of knob directions
// the depths are found piece by piece; the pattern that misses least wins.
LineFit fitLine(const std::vector<double>& u, const std::vector<double>& lat, double dmin,
                double dmax) {
    const int m = int(u.size());
    const double mid = (dmin + dmax) / 2;
    LineFit best;
    bool have = false;
    for (unsigned pattern = 0; pattern < (1u << (m - 1)); ++pattern) {
        LineFit fit;
        fit.bump.assign(m - 1, 0);
        fit.depth.assign(m - 1, 0);
        for (int s = 0; s < m - 1; ++s) fit.bump[s] = (pattern >> s) & 1u ? 1 : -1;
        for (int j = 0; j < m; ++j) {
            const double e = 2 * u[j] - lat[j] - lat[j + 1];
            const bool far = j < m - 1 && fit.bump[j] == 1;
            const bool near = j > 0 && fit.bump[j - 1] == -1;
            double dR = 0, dL = 0;
            if (far && near) {
                dR = std::clamp(mid + e / 2, dmin, dmax);
                dL = std::clamp(mid - e / 2, dmin, dmax);
            } else if (far) {
                dR = std::clamp(e, dmin, dmax);
            } else if (near) {
                dL = std::clamp(-e, dmin, dmax);
            }
            if (far) fit.depth[j] = dR;
            if (near) fit.depth[j - 1] = dL;
            const double miss = std::abs(e - (dR - dL)) / 2;
            fit.worst = std::max(fit.worst, miss);
            fit.sumSq += miss * miss;
        }
        if (!have || fit.sumSq < best.sumSq - 1e-12) {
            best = std::move(fit);
            have = true;
        }
    }
    return best;
}

AxisFit fitAxis(const std::vector<std::vector<double>>& lines, double size, int m) {
    const double cell = size / m;
    const double dmin = kDepthMin * cell, dmax = kDepthMax * cell;
    auto evaluate = [&](const std::vector<double>& lat) {
        AxisFit fit;
        fit.lattice = lat;
        for (const auto& u : lines) {
            LineFit line = fitLine(u, lat, dmin, dmax);
            fit.worst = std::max(fit.worst, line.worst);
            fit.sumSq += line.sumSq;
            fit.bump.push_back(std::move(line.bump));
            fit.depth.push_back(std::move(line.depth));
        }
        return fit;
    };
    auto score = [](const AxisFit& f) { return f.worst * 1000 + f.sumSq; };

    std::vector<double> lat(m + 1);
    for (int i = 0; i <= m; ++i) lat[i] = -size / 2 + i * cell;
    AxisFit best = evaluate(lat);
    // Coordinate descent on the inner seams, with a shrinking step; cells stay near their size.
    for (double step = 2.0; step > 0.03;) {
        bool improved = false;
        for (int i = 1; i < m; ++i) {
            for (double d : {step, -step}) {
                std::vector<double> trial = best.lattice;
                trial[i] += d;
                if (trial[i] - trial[i - 1] < 0.8 * cell || trial[i + 1] - trial[i] < 0.8 * cell)
                    continue;
                AxisFit fit = evaluate(trial);
                if (score(fit) < score(best) - 1e-9) {
                    best = std::move(fit);
                    improved = true;
                }
            }
        }
        if (!improved) step /= 2;
    }
    return best;
}

Point lerp(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Cubic line(Point a, Point b) {
    return {a, lerp(a, b, 1.0 / 3), lerp(a, b, 2.0 / 3), b};
}

// The seam from a to b. With depth 0 it is straight; otherwise a round-headed knob on a narrow
// neck sticks out by exactly `depth` toward the unit vector n, centred on the seam.
std::vector<Cubic> seam(Point a, Point b, Point n, double depth) {
    if (depth <= 0) return {line(a, b)};
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const Point e{(b.x - a.x) / len, (b.y - a.y) / len};
    // Local (s along the seam, h toward n) to picture coordinates.
    auto at = [&](double s, double h) {
        return Point{a.x + s * e.x + h * n.x, a.y + s * e.y + h * n.y};
    };
    const double r = std::min(kHeadOfDepth * depth, kHeadOfEdge * len);
    const double m = len / 2;
    const double hc = depth - r;  // height of the head's centre
    const double beta = std::numbers::pi / 6;
    const double jh = hc - r * std::sin(beta);  // where neck meets head
    const double js = r * std::cos(beta);
    const double shoulder = 1.3 * r;
    // The neck's upper control leaves the head along its tangent; keeping it above the seam
    // keeps the whole knob on its own side.
    const double k2 = 0.8 * jh / std::cos(beta);

    std::vector<Cubic> out;
    out.push_back(line(at(0, 0), at(m - shoulder, 0)));
    out.push_back({at(m - shoulder, 0), at(m - shoulder + 0.5 * r, 0),
                   at(m - js + k2 * std::sin(beta), jh - k2 * std::cos(beta)), at(m - js, jh)});
    // The head: a circular arc from the left join over the top to the right join, in four
    // Bezier pieces.
    const double a0 = std::numbers::pi + beta, a1 = -beta;
    const int parts = 4;
    const double da = (a1 - a0) / parts;
    const double k = 4.0 / 3.0 * std::tan(da / 4);
    for (int i = 0; i < parts; ++i) {
        const double t0 = a0 + i * da, t1 = t0 + da;
        const double s0 = m + r * std::cos(t0), h0 = hc + r * std::sin(t0);
        const double s1 = m + r * std::cos(t1), h1 = hc + r * std::sin(t1);
        out.push_back({at(s0, h0), at(s0 - k * r * std::sin(t0), h0 + k * r * std::cos(t0)),
                       at(s1 + k * r * std::sin(t1), h1 - k * r * std::cos(t1)), at(s1, h1)});
    }
    out.push_back({at(m + js, jh), at(m + js - k2 * std::sin(beta), jh - k2 * std::cos(beta)),
                   at(m + shoulder - 0.5 * r, 0), at(m + shoulder, 0)});
    out.push_back(line(at(m + shoulder, 0), at(len, 0)));
    return out;
}

void append(std::vector<Cubic>& path, const std::vector<Cubic>& part, bool backwards) {
    if (!backwards) {
        path.insert(path.end(), part.begin(), part.end());
        return;
    }
    for (auto it = part.rbegin(); it != part.rend(); ++it)
        path.push_back({it->p3, it->c2, it->c1, it->p0});
}

int canvasSize(double centre, double lo, double hi) {
    const double half = std::max(hi - centre, centre - lo) + kCanvasMargin;
    int size = int(std::ceil(2 * half - 1e-9));
    // Keep the canvas edges on the picture's pixel grid where the centre allows it: a whole
    // centre wants an even size, a centre on a half pixel an odd one.
    const double frac = centre - std::floor(centre);
    const bool wantOdd = std::abs(frac - 0.5) < 1e-9;
    if ((size % 2 == 1) != wantOdd) ++size;
    return size;
}

Layout build(int choice) {
    const ChoiceTable& t = tables()[size_t(choice - 1)];
    const int cols = t.cols, rows = t.rows;
    auto centreOf = [&](int r, int c) {
        const TableRow& row = t.pieces[r * cols + c];
        return Point{-row.offsetX, row.offsetY};
    };
    std::vector<std::vector<double>> rowLines(rows), colLines(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            rowLines[r].push_back(centreOf(r, c).x);
            colLines[c].push_back(centreOf(r, c).y);
        }
    const AxisFit fx = fitAxis(rowLines, kPictureW, cols);
    const AxisFit fy = fitAxis(colLines, kPictureH, rows);
    const auto& X = fx.lattice;
    const auto& Y = fy.lattice;

    // Vertical seam right of column c in row r runs top to bottom; horizontal seam below row r
    // in column c runs left to right.
    auto vSeam = [&](int r, int c) {
        const int dir = fx.bump[r][c];
        return seam({X[c + 1], Y[r]}, {X[c + 1], Y[r + 1]}, {double(dir), 0}, fx.depth[r][c]);
    };
    auto hSeam = [&](int r, int c) {
        const int dir = fy.bump[c][r];
        return seam({X[c], Y[r + 1]}, {X[c + 1], Y[r + 1]}, {0, double(dir)}, fy.depth[c][r]);
    };

    Layout layout;
    layout.choice = choice;
    layout.cols = cols;
    layout.rows = rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            Piece p;
            p.number = r * cols + c + 1;
            p.centre = centreOf(r, c);
            const Point tl{X[c], Y[r]}, tr{X[c + 1], Y[r]}, br{X[c + 1], Y[r + 1]},
                bl{X[c], Y[r + 1]};
            p.left = X[c];
            p.right = X[c + 1];
            p.top = Y[r];
            p.bottom = Y[r + 1];
            auto side = [](bool outward) { return outward ? Side::Tab : Side::Blank; };
            // Top edge, left to right: the seam below the row above, as it is drawn.
            if (r == 0) {
                append(p.outline, {line(tl, tr)}, false);
                p.sides[0] = Side::Flat;
            } else {
                append(p.outline, hSeam(r - 1, c), false);
                const bool up = fy.bump[c][r - 1] < 0;
                p.sides[0] = side(up);
                if (up) p.top -= fy.depth[c][r - 1];
            }
            if (c == cols - 1) {
                append(p.outline, {line(tr, br)}, false);
                p.sides[1] = Side::Flat;
            } else {
                append(p.outline, vSeam(r, c), false);
                const bool out = fx.bump[r][c] > 0;
                p.sides[1] = side(out);
                if (out) p.right += fx.depth[r][c];
            }
            if (r == rows - 1) {
                append(p.outline, {line(br, bl)}, false);
                p.sides[2] = Side::Flat;
            } else {
                append(p.outline, hSeam(r, c), true);
                const bool down = fy.bump[c][r] > 0;
                p.sides[2] = side(down);
                if (down) p.bottom += fy.depth[c][r];
            }
            if (c == 0) {
                append(p.outline, {line(bl, tl)}, false);
                p.sides[3] = Side::Flat;
            } else {
                append(p.outline, vSeam(r, c - 1), true);
                const bool out = fx.bump[r][c - 1] < 0;
                p.sides[3] = side(out);
                if (out) p.left -= fx.depth[r][c - 1];
            }
            p.canvasW = canvasSize(p.centre.x, p.left, p.right);
            p.canvasH = canvasSize(p.centre.y, p.top, p.bottom);
            layout.worstMismatch =
                std::max({layout.worstMismatch, std::abs((p.left + p.right) / 2 - p.centre.x),
                          std::abs((p.top + p.bottom) / 2 - p.centre.y)});
            layout.pieces.push_back(std::move(p));
        }
    }
    return layout;
}

}  // namespace

const ChoiceTable& choiceTable(int choice) {
    return tables().at(size_t(choice - 1));
}

const Layout& solveLayout(int choice) {
    static const std::array<Layout, kChoices> all = [] {
        std::array<Layout, kChoices> a;
        for (int c = 1; c <= kChoices; ++c) a[c - 1] = build(c);
        return a;
    }();
    return all.at(choice - 1);
}

}  // namespace assetgen::jigsaw
