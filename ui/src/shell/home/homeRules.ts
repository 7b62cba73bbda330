// The dashboard's rules, free of React: greetings, the random sample activity, chart sizing and
// the colour choices of the panels.
import { formatLongDate, monthNames } from "../../kit/dates";

export type Random = () => number;

export function greeting(date: Date): string {
  const hour = date.getHours();
  if (hour < 12) return "Good morning";
  if (hour < 17) return "Good afternoon";
  return "Good evening";
}

const WEEKEND_BOUNDS = [0.68, 0.82, 0.91, 0.97];
const WEEKDAY_BOUNDS = [0.28, 0.52, 0.72, 0.88];

/** Level 0 to 4 of one day; `day` counts from 0 (Monday), so 5 and 6 are the weekend. */
export function heatLevel(day: number, draw: number): number {
  const bounds = day >= 5 ? WEEKEND_BOUNDS : WEEKDAY_BOUNDS;
  const level = bounds.findIndex((bound) => draw < bound);
  return level === -1 ? 4 : level;
}

export const HEAT_WEEKS = 53;
export const HEAT_DAYS = 7;

/** 53 weeks of 7 day levels. */
export function makeHeatmap(random: Random): number[][] {
  return Array.from({ length: HEAT_WEEKS }, () =>
    Array.from({ length: HEAT_DAYS }, (_, day) => heatLevel(day, random())),
  );
}

// The week of the year each month starts in, January first; the dashboard is English.
const MONTH_WEEKS = [0, 4, 9, 13, 17, 22, 26, 30, 35, 39, 43, 48];
export const MONTH_LABELS: readonly { week: number; label: string }[] = monthNames("en", "short").map((label, index) => ({ week: MONTH_WEEKS[index], label }));
const NARROW_WEEKS = new Set([0, 13, 26, 39]);

export function monthLabels(narrow: boolean) {
  return narrow ? MONTH_LABELS.filter((month) => NARROW_WEEKS.has(month.week)) : MONTH_LABELS;
}

export const LEVEL_TEXTS = ["No activity", "1–4 actions", "5–9 actions", "10–19 actions", "20+ actions"] as const;
// Monday first: 1 January 2024 was a Monday.
export const DAY_NAMES: readonly string[] = Array.from({ length: 7 }, (_, day) => formatLongDate(new Date(2024, 0, 1 + day), "en", "weekdayName"));
const LABELLED_DAYS = new Set([0, 2, 4, 6]);

/** The row label of a day: only Mon, Wed, Fri and Sun are written, one letter when narrow. */
export function dayLabel(day: number, narrow: boolean): string {
  if (!LABELLED_DAYS.has(day)) return "";
  return narrow ? DAY_NAMES[day].charAt(0) : DAY_NAMES[day];
}

export const heatTotal = (weeks: number[][]) => weeks.flat().reduce((sum, level) => sum + level, 0);

/** Base and spread of a slot's value by its hour. */
function slotRange(hour: number): [number, number] {
  if (hour >= 8 && hour < 10) return [4, 4];
  if (hour >= 14 && hour < 17) return [3, 5];
  if (hour >= 10 && hour < 12) return [2, 3];
  if (hour >= 20 && hour < 22) return [1, 2];
  return [0, 2];
}

export interface Slot {
  label: string;
  value: number;
}

export function slotLabel(index: number): string {
  return `${Math.floor(index / 2)}:${index % 2 === 0 ? "00" : "30"}`;
}

/** One slot: the hour's base plus a random amount, then a 15 % chance of no activity. */
export function slotValue(hour: number, amountDraw: number, quietDraw: number): number {
  const [base, spread] = slotRange(hour);
  return quietDraw < 0.15 ? 0 : Math.floor(base + amountDraw * spread);
}

/** 48 half-hour slots of the day. */
export function makeDailyActivity(random: Random): Slot[] {
  return Array.from({ length: 48 }, (_, index) => {
    const amount = random();
    return { label: slotLabel(index), value: slotValue(Math.floor(index / 2), amount, random()) };
  });
}

export interface ChartMetrics {
  height: number;
  margin: { top: number; right: number; bottom: number; left: number };
  lineWidth: number;
  dotRadius: number;
  /** A slot label is written under every `labelEvery`-th slot. */
  labelEvery: number;
}

export function chartMetrics(cardWidth: number): ChartMetrics {
  const narrow = cardWidth < 500;
  return {
    height: narrow ? 100 : 130,
    margin: narrow ? { top: 16, right: 8, bottom: 24, left: 28 } : { top: 20, right: 16, bottom: 30, left: 36 },
    lineWidth: narrow ? 2 : 2.5,
    dotRadius: narrow ? 2.5 : 3,
    labelEvery: narrow ? 8 : cardWidth < 700 ? 6 : 4,
  };
}

/** Runs of consecutive non-zero slots, as index ranges [first, last]. */
export function activeRuns(values: number[]): [number, number][] {
  const runs: [number, number][] = [];
  values.forEach((value, index) => {
    if (value === 0) return;
    const last = runs[runs.length - 1];
    if (last && last[1] === index - 1) last[1] = index;
    else runs.push([index, index]);
  });
  return runs;
}

/** Guide values at 0, 25, 50, 75 and 100 % of the largest value (at least 1). */
export function guideValues(values: number[]): number[] {
  const top = Math.max(1, ...values);
  return [0, 0.25, 0.5, 0.75, 1].map((share) => share * top);
}

export type Tone = "grey" | "green" | "amber" | "red" | "light";

export const usageTone = (usage: number): Tone => (usage > 80 ? "grey" : usage > 50 ? "amber" : "light");
export const syncBarTone = (synced: number): Tone => (synced >= 100 ? "grey" : synced > 70 ? "green" : "amber");
export const statusDot = (synced: number): { tone: Tone; pulse: boolean } =>
  synced > 80 ? { tone: "grey", pulse: false } : { tone: synced > 60 ? "amber" : "red", pulse: true };
export const priorityTone = (prio: string): Tone => (prio === "high" ? "red" : prio === "medium" ? "amber" : "grey");
export const dueTone = (due: string): Tone => (due === "Today" ? "red" : due === "Tomorrow" ? "amber" : "grey");
export const requestTone = (status: string): Tone =>
  status === "approved" ? "green" : status === "rejected" ? "red" : "amber";

export const formatCount = (value: number) => value.toLocaleString("en-US");

/** The first word of a module label names its radar spoke. */
export const spokeName = (label: string) => label.split(" ")[0];
