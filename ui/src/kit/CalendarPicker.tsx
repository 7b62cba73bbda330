// The forms' date field: shows the day, types through a DD/MM/YYYY mask, or picks from a month.
import { Calendar, ChevronLeft, ChevronRight } from "lucide-react";
import { useEffect, useImperativeHandle, useRef, useState } from "react";
import type { KeyboardEvent, Ref } from "react";
import { useTranslation } from "react-i18next";
import {
  digitsFromValue,
  formatDateDisplay,
  isoOf,
  maskedDigits,
  monthGrid,
  monthOfValue,
  shiftMonth,
  typingKey,
  typingStatus,
  WEEKDAY_LABELS,
} from "./calendarRules";
import type { MonthView, TypingResult } from "./calendarRules";
import { formatDateHeading, isoDay, today } from "./dates";
import "./calendarPicker.css";
import "./motion.css";

export interface CalendarPickerHandle {
  /** Starts typing in the field. */
  focus: () => void;
}

/** Texts that replace the catalogue's, for screens whose texts are fixed whatever the UI language. */
export interface CalendarTexts {
  label: string;
  select: string;
  invalid: string;
  digit: string;
  digits: string;
  remaining: string;
  today: string;
  close: string;
  refused: string;
  /** The interface language the month in view is named in. */
  language: string;
}

export interface CalendarPickerProps {
  value: string;
  onChange: (value: string) => void;
  onEnter?: () => void;
  ref?: Ref<CalendarPickerHandle>;
  texts?: CalendarTexts;
}

type CalendarTextKey = Exclude<keyof CalendarTexts, "language">;

function useCalendarTexts(texts: CalendarTexts | undefined) {
  const { t, i18n } = useTranslation("ais");
  const text = (key: CalendarTextKey) => texts?.[key] ?? t(`calendar.${key}`);
  const monthTitle = (view: MonthView) => formatDateHeading(isoDay({ year: view.year, month: view.month + 1, day: 1 }), texts?.language ?? i18n.language, "month");
  return { text, monthTitle };
}

function currentMonth(): MonthView {
  return monthOfValue(today(), { year: 2000, month: 0 });
}

export function CalendarPicker({ value, onChange, onEnter, ref, texts }: CalendarPickerProps) {
  const { text } = useCalendarTexts(texts);
  const [typing, setTyping] = useState(false);
  const [digits, setDigits] = useState("");
  // The digits shown are still the value's own; the typing that ended last made no date.
  const [untouched, setUntouched] = useState(false);
  const [refused, setRefused] = useState(false);
  const [open, setOpen] = useState(false);
  const [view, setView] = useState<MonthView>(() => monthOfValue(value, currentMonth()));
  const rootRef = useRef<HTMLDivElement>(null);
  const inputRef = useRef<HTMLInputElement>(null);
  const [viewFor, setViewFor] = useState(value);
  if (viewFor !== value) {
    // The month in view follows the value whenever it changes to a date.
    setViewFor(value);
    setView(monthOfValue(value, view));
  }

  // Whether typing goes on now: the input's blur as it goes, after typing ended, ends nothing.
  const typingNow = useRef(false);

  const startTyping = () => {
    typingNow.current = true;
    setDigits(digitsFromValue(value));
    setUntouched(true);
    setRefused(false);
    setTyping(true);
  };

  useImperativeHandle(ref, () => ({ focus: startTyping }));

  useEffect(() => {
    if (!typing) return;
    const input = inputRef.current;
    if (!input) return;
    input.focus();
    input.setSelectionRange(input.value.length, input.value.length);
  }, [typing]);

  const endTyping = () => {
    typingNow.current = false;
    setTyping(false);
    setDigits("");
  };

  const finish = (result: TypingResult) => {
    if (result.commit && result.commit !== value) onChange(result.commit);
    setRefused(result.refused);
    endTyping();
  };

  const commit = () => {
    if (typingNow.current) finish(typingKey(digits, "Tab", untouched));
  };

  useEffect(() => {
    if (!typing && !open) return;
    const onPress = (event: MouseEvent) => {
      if (rootRef.current?.contains(event.target as Node)) return;
      setOpen(false);
      if (typing) commit();
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  });

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    const result = typingKey(digits, event.key, untouched);
    if (result.prevent) event.preventDefault();
    if (!result.end) {
      if (result.digits !== digits) setUntouched(false);
      setDigits(result.digits);
      return;
    }
    finish(result);
    if (result.enter) onEnter?.();
  };

  const status = typing ? typingStatus(digits) : null;
  const statusText =
    status?.kind === "invalid"
      ? text("invalid")
      : status?.kind === "remaining"
        ? `${status.left} ${text(status.left === 1 ? "digit" : "digits")} ${text("remaining")}`
        : "";
  const display = formatDateDisplay(value);
  const mask = maskedDigits(digits);
  const todayIso = today();

  const pickDay = (day: number) => {
    const picked = isoOf(view, day);
    if (picked !== value) onChange(picked);
    setRefused(false);
    setOpen(false);
    endTyping();
  };

  return (
    <div className="ais-cal" ref={rootRef}>
      <div className="ais-cal-head">
        <span>{text("label")}</span>
        {status && <span className={status.kind === "invalid" ? "ais-cal-bad" : ""}>{status.kind === "valid" ? "✓" : statusText}</span>}
      </div>
      <div className={`ais-cal-row${status?.kind === "invalid" ? " ais-cal-invalid" : ""}`}>
        {typing ? (
          <div className="ais-cal-field ais-cal-typing">
            <input
              ref={inputRef}
              aria-label={text("label")}
              inputMode="numeric"
              value={mask.typed}
              onChange={() => undefined}
              onKeyDown={onKeyDown}
              onBlur={commit}
            />
            <span className="ais-cal-mask" aria-hidden="true">
              <span className="ais-cal-typed">{mask.typed}</span>
              {mask.rest}
            </span>
          </div>
        ) : (
          <button type="button" className="ais-cal-field" aria-label={text("label")} onClick={startTyping}>
            {display ?? <span className="ais-cal-empty">{text("select")}</span>}
          </button>
        )}
        <button
          type="button"
          className="ais-cal-toggle"
          aria-label={text("select")}
          aria-expanded={open}
          onMouseDown={(event) => event.preventDefault()}
          onClick={() => {
            endTyping();
            setOpen((shown) => !shown);
          }}
        >
          <Calendar size={15} />
        </button>
      </div>
      {status && status.kind !== "valid" && <div className={`ais-cal-status${status.kind === "invalid" ? " ais-cal-bad" : ""}`}>{statusText}</div>}
      {!typing && refused && (
        <div role="alert" className="ais-cal-status ais-cal-bad">
          {text("refused")}
        </div>
      )}
      {open && (
        <MonthPanel
          view={view}
          value={value}
          todayIso={todayIso}
          onView={setView}
          onPick={pickDay}
          onToday={() => {
            setView(currentMonth());
            if (todayIso !== value) onChange(todayIso);
            setRefused(false);
            setOpen(false);
            endTyping();
          }}
          onClose={() => setOpen(false)}
          texts={texts}
        />
      )}
    </div>
  );
}

interface MonthPanelProps {
  view: MonthView;
  value: string;
  todayIso: string;
  onView: (view: MonthView) => void;
  onPick: (day: number) => void;
  onToday: () => void;
  onClose: () => void;
  texts?: CalendarTexts;
}

function MonthPanel({ view, value, todayIso, onView, onPick, onToday, onClose, texts }: MonthPanelProps) {
  const { text, monthTitle } = useCalendarTexts(texts);
  return (
    <div className="ais-cal-panel vesk-pop-in" role="dialog" aria-label={text("select")}>
      <div className="ais-cal-month">
        <button type="button" aria-label="Previous month" onClick={() => onView(shiftMonth(view, -1))}>
          <ChevronLeft size={14} />
        </button>
        <span>{monthTitle(view)}</span>
        <button type="button" aria-label="Next month" onClick={() => onView(shiftMonth(view, 1))}>
          <ChevronRight size={14} />
        </button>
      </div>
      <div className="ais-cal-grid">
        {WEEKDAY_LABELS.map((label) => (
          <span key={label} className="ais-cal-wd">
            {label}
          </span>
        ))}
        {monthGrid(view)
          .flat()
          .map((day, index) =>
            day === null ? (
              <span key={`blank-${index}`} />
            ) : (
              <button
                key={day}
                type="button"
                className={[
                  "ais-cal-day",
                  isoOf(view, day) === value ? "ais-cal-chosen" : "",
                  isoOf(view, day) === todayIso ? "ais-cal-today" : "",
                ].join(" ")}
                onClick={() => onPick(day)}
              >
                {day}
              </button>
            ),
          )}
      </div>
      <div className="ais-cal-foot">
        <button type="button" onClick={onToday}>
          {text("today")}
        </button>
        <button type="button" onClick={onClose}>
          {text("close")}
        </button>
      </div>
    </div>
  );
}
