// The day's activity as an SVG area chart: one filled run per stretch of active slots, dashed
// joins between runs, a marker per active slot with its value on hover.
import { useState } from "react";
import { activeRuns, chartMetrics, guideValues, type Slot } from "./homeRules";

export function ActivityChart({ slots, width }: { slots: Slot[]; width: number }) {
  const [hovered, setHovered] = useState<number | null>(null);
  const m = chartMetrics(width);
  const values = slots.map((slot) => slot.value);
  const guides = guideValues(values);
  const top = guides[guides.length - 1];
  const plotWidth = Math.max(1, width - m.margin.left - m.margin.right);
  const plotHeight = Math.max(1, m.height - m.margin.top - m.margin.bottom);
  const x = (index: number) => m.margin.left + (index * plotWidth) / (slots.length - 1);
  const y = (value: number) => m.margin.top + plotHeight - (value / top) * plotHeight;
  const baseline = y(0);
  const runs = activeRuns(values);

  return (
    <svg className="home-activity-chart" width={width} height={m.height} role="img" aria-label="Daily activity">
      {guides.map((guide) => (
        <g key={guide}>
          <line x1={m.margin.left} x2={width - m.margin.right} y1={y(guide)} y2={y(guide)} className="home-guide" strokeDasharray="3 4" />
          <text x={m.margin.left - 6} y={y(guide) + 3} textAnchor="end" className="home-axis">
            {Math.round(guide)}
          </text>
        </g>
      ))}
      {runs.map(([first, last]) => {
        const points = values.slice(first, last + 1).map((value, offset) => `${x(first + offset)},${y(value)}`);
        return (
          <g key={first}>
            <path className="home-area" d={`M${x(first)},${baseline} L${points.join(" L")} L${x(last)},${baseline} Z`} />
            <path className="home-line" d={`M${points.join(" L")}`} strokeWidth={m.lineWidth} fill="none" />
          </g>
        );
      })}
      {runs.slice(1).map(([first], index) => {
        const previousLast = runs[index][1];
        return (
          <line
            key={`join-${first}`}
            className="home-join"
            strokeDasharray="4 4"
            x1={x(previousLast)}
            y1={y(values[previousLast])}
            x2={x(first)}
            y2={y(values[first])}
          />
        );
      })}
      {slots.map((slot, index) =>
        index % m.labelEvery === 0 ? (
          <text key={slot.label} x={x(index)} y={m.height - 8} textAnchor="middle" className="home-axis" data-testid="slot-label">
            {slot.label}
          </text>
        ) : null,
      )}
      {slots.map((slot, index) =>
        slot.value > 0 ? (
          <circle
            key={`dot-${slot.label}`}
            cx={x(index)}
            cy={y(slot.value)}
            r={hovered === index ? 6 : m.dotRadius}
            className="home-dot"
            onMouseEnter={() => setHovered(index)}
            onMouseLeave={() => setHovered(null)}
          />
        ) : null,
      )}
      {hovered !== null && (
        <g transform={`translate(${Math.min(x(hovered) + 10, width - 110)},${y(values[hovered]) - 34})`} className="home-tip">
          <rect width={100} height={30} rx={6} />
          <text x={8} y={13}>{`${values[hovered]} actions`}</text>
          <text x={8} y={25} className="home-tip-sub">
            {slots[hovered].label}
          </text>
        </g>
      )}
    </svg>
  );
}
