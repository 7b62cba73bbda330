// "User Actions": today's activity with the module radar, or the year's heatmap.
import { useMemo, useState } from "react";
import { PolarAngleAxis, PolarGrid, PolarRadiusAxis, Radar, RadarChart } from "recharts";
import { ActivityChart } from "./ActivityChart";
import { ActivityHeatmap } from "./ActivityHeatmap";
import { makeDailyActivity, makeHeatmap, spokeName } from "./homeRules";
import { sampleModules } from "./homeSample";
import { useElementWidth } from "./useHomeHooks";
import { COLOURS } from "../../kit/tokens";

// Drawn once per page load; the daily activity is drawn each time the card is shown.
const yearHeatmap = makeHeatmap(Math.random);
const radarData = sampleModules.map((module) => ({ module: spokeName(module.label), usage: module.usage }));

export function UserActionsCard() {
  const [view, setView] = useState<"chart" | "heatmap">("chart");
  const slots = useMemo(() => makeDailyActivity(Math.random), []);
  const { ref, width } = useElementWidth<HTMLElement>(900);
  const stacked = width < 700;
  const chartWidth = Math.max(200, stacked ? width - 32 : ((width - 48) * 3) / 4);
  const radarWidth = Math.max(160, stacked ? width - 32 : (width - 48) / 4);

  return (
    <section ref={ref} className="home-card home-actions" data-width={width}>
      <header className="home-card-head">
        <h2>User Actions</h2>
        <div className="home-switch" role="tablist">
          {(["chart", "heatmap"] as const).map((option) => (
            <button key={option} role="tab" aria-selected={view === option} onClick={() => setView(option)}>
              {option === "chart" ? "Chart" : "Heatmap"}
            </button>
          ))}
        </div>
      </header>
      {view === "chart" ? (
        <div className={`home-actions-body${stacked ? " stacked" : ""}`}>
          <ActivityChart slots={slots} width={chartWidth} />
          <RadarChart width={radarWidth} height={stacked ? 180 : 200} data={radarData} outerRadius="70%">
            <PolarGrid />
            <PolarAngleAxis dataKey="module" tick={{ fontSize: 10 }} />
            <PolarRadiusAxis domain={[0, 100]} tick={false} axisLine={false} />
            <Radar name="Module Usage" dataKey="usage" fill={COLOURS.cool900} fillOpacity={0.2} stroke={`${COLOURS.cool900}af`} isAnimationActive={false} />
          </RadarChart>
        </div>
      ) : (
        <ActivityHeatmap weeks={yearHeatmap} width={width} />
      )}
    </section>
  );
}
