// The year at a glance: 53 weeks by 7 days in five shades, with the hovered day's details.
import { useState } from "react";
import { dayLabel, DAY_NAMES, formatCount, heatTotal, HEAT_DAYS, LEVEL_TEXTS, monthLabels } from "./homeRules";

export function ActivityHeatmap({ weeks, width }: { weeks: number[][]; width: number }) {
  const [hovered, setHovered] = useState<{ week: number; day: number } | null>(null);
  const narrow = width < 500;
  const cell = narrow ? 8 : 10;
  return (
    <div className="home-heatmap">
      <h3>{`— ${formatCount(heatTotal(weeks))} this year`}</h3>
      <div className="home-heat-months" style={{ gridTemplateColumns: `repeat(${weeks.length}, minmax(${cell}px, 1fr))` }}>
        {monthLabels(narrow).map(({ week, label }) => (
          <span key={label} style={{ gridColumnStart: week + 1 }}>
            {label}
          </span>
        ))}
      </div>
      <div className="home-heat-body">
        <div className="home-heat-days">
          {Array.from({ length: HEAT_DAYS }, (_, day) => (
            <span key={day} style={{ height: cell }}>
              {dayLabel(day, narrow)}
            </span>
          ))}
        </div>
        <div className="home-heat-grid" style={{ gridTemplateColumns: `repeat(${weeks.length}, minmax(${cell}px, 1fr))` }}>
          {weeks.map((days, week) =>
            days.map((level, day) => (
              <span
                key={`${week}-${day}`}
                className={`home-heat-cell level-${level}${hovered?.week === week && hovered.day === day ? " hovered" : ""}`}
                style={{ gridColumnStart: week + 1, gridRowStart: day + 1, minHeight: cell }}
                onMouseEnter={() => setHovered({ week, day })}
                onMouseLeave={() => setHovered(null)}
              />
            )),
          )}
        </div>
      </div>
      <div className="home-heat-footer">
        <span className="home-legend">
          Less
          {LEVEL_TEXTS.map((text, level) => (
            <span key={text} className={`home-heat-cell level-${level}`} />
          ))}
          More
        </span>
        {hovered && (
          <span className="home-heat-info" data-testid="heat-info">
            <strong>{LEVEL_TEXTS[weeks[hovered.week][hovered.day]]}</strong>
            {` ${DAY_NAMES[hovered.day]}, week ${hovered.week + 1}`}
          </span>
        )}
      </div>
    </div>
  );
}
