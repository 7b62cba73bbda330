// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  activeRuns,
  chartMetrics,
  dayLabel,
  greeting,
  guideValues,
  heatLevel,
  makeDailyActivity,
  makeHeatmap,
  monthLabels,
  slotLabel,
  slotValue,
} from "../../src/shell/home/homeRules";

const at = (hours: number, minutes: number) => new Date(2024, 8, 2, hours, minutes);

describe("greeting", () => {
  it.each([
    [0, 0, "Good morning"],
    [11, 59, "Good morning"],
    [12, 0, "Good afternoon"],
    [16, 59, "Good afternoon"],
    [17, 0, "Good evening"],
    [23, 59, "Good evening"],
  ])("%i:%i reads %s", (hours, minutes, text) => {
    expect(greeting(at(hours, minutes))).toBe(text);
  });
});

describe("heat levels", () => {
  it.each([
    // weekday bounds 0.28, 0.52, 0.72, 0.88
    [0, 0.279, 0],
    [0, 0.28, 1],
    [4, 0.519, 1],
    [2, 0.52, 2],
    [3, 0.87, 3],
    [3, 0.88, 4],
    // weekend (days 5 and 6) bounds 0.68, 0.82, 0.91, 0.97
    [5, 0.5, 0],
    [5, 0.68, 1],
    [6, 0.9, 2],
    [6, 0.96, 3],
    [6, 0.97, 4],
  ])("day %i with draw %f is level %i", (day, draw, level) => {
    expect(heatLevel(day, draw)).toBe(level);
  });

  it("draws 53 weeks of 7 days", () => {
    const weeks = makeHeatmap(() => 0.99);
    expect(weeks).toHaveLength(53);
    expect(weeks.every((days) => days.length === 7 && days.every((level) => level === 4))).toBe(true);
  });
});

describe("daily activity", () => {
  it.each([
    // hour, amount draw, quiet draw, value
    [8, 0.99, 0.5, 7],
    [9, 0, 0.5, 4],
    [14, 0.5, 0.5, 5],
    [10, 0.99, 0.5, 4],
    [20, 0.5, 0.5, 2],
    [3, 0.99, 0.5, 1],
    [12, 0.4, 0.5, 0],
    [8, 0.99, 0.149, 0],
    [8, 0.99, 0.15, 7],
  ])("hour %i, draws %f/%f give %i", (hour, amount, quiet, value) => {
    expect(slotValue(hour, amount, quiet)).toBe(value);
  });

  it("labels 48 half-hour slots by the hour without leading zero", () => {
    const slots = makeDailyActivity(() => 0.5);
    expect(slots).toHaveLength(48);
    expect([slotLabel(0), slotLabel(1), slotLabel(19), slotLabel(47)]).toEqual(["0:00", "0:30", "9:30", "23:30"]);
  });

  it("splits the values into runs of non-zero slots", () => {
    expect(activeRuns([0, 1, 2, 0, 0, 3, 0, 4, 5])).toEqual([
      [1, 2],
      [5, 5],
      [7, 8],
    ]);
    expect(activeRuns([0, 0])).toEqual([]);
  });

  it("puts guides at quarters of the largest value, at least 1", () => {
    expect(guideValues([0, 8, 2])).toEqual([0, 2, 4, 6, 8]);
    expect(guideValues([0, 0])).toEqual([0, 0.25, 0.5, 0.75, 1]);
  });
});

describe("chart sizing by card width", () => {
  it.each([
    [499, 8, 100, 2.5],
    [500, 6, 130, 3],
    [699, 6, 130, 3],
    [700, 4, 130, 3],
  ])("width %i labels every %i-th slot, height %i, markers %f", (width, every, height, radius) => {
    const metrics = chartMetrics(width);
    expect([metrics.labelEvery, metrics.height, metrics.dotRadius]).toEqual([every, height, radius]);
  });

  it("uses the small margins and one-letter day labels when narrow", () => {
    expect(chartMetrics(400).margin).toEqual({ top: 16, right: 8, bottom: 24, left: 28 });
    expect([0, 1, 2, 4, 6].map((day) => dayLabel(day, true))).toEqual(["M", "", "W", "F", "S"]);
    expect(dayLabel(6, false)).toBe("Sun");
    expect(monthLabels(true).map((month) => month.label)).toEqual(["Jan", "Apr", "Jul", "Oct"]);
  });
});
