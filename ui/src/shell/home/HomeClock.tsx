// The dashboard's clock: the only part of the page that changes every second, so it renders on its
// own and sits in a fixed box; a tick then relays out and repaints nothing but these few characters.
import { formatLongDate } from "../../kit/dates";
import { useClock } from "./useHomeHooks";

const two = (value: number) => String(value).padStart(2, "0");
const now = (date: Date) => date;

export function HomeClock() {
  const date = useClock(now);
  return (
    <div className="home-clock">
      <span className="home-caption">Local Time</span>
      <span className="home-time" data-testid="home-time">
        {two(date.getHours())}
        <span className={date.getSeconds() % 2 ? "home-blink off" : "home-blink"}>:</span>
        {two(date.getMinutes())}
        <small>{two(date.getSeconds())}</small>
      </span>
      <span className="home-date">{formatLongDate(date, "en", "weekday")}</span>
    </div>
  );
}
