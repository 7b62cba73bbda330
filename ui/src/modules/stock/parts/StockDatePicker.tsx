import type { Ref } from "react";
import { CalendarPicker, type CalendarPickerHandle, type CalendarTexts } from "../../../kit/CalendarPicker";

// The stock screens are English whatever the UI language.
const ENGLISH: CalendarTexts = {
  label: "Date",
  select: "Select date",
  invalid: "Invalid date",
  digit: "digit",
  digits: "digits",
  remaining: "remaining",
  today: "Today",
  close: "Close",
  refused: "Not a date: the date was left as it was.",
  language: "en",
};

interface Props {
  value: string;
  onChange: (value: string) => void;
  onEnter?: () => void;
  ref?: Ref<CalendarPickerHandle>;
}

export function StockDatePicker(props: Props) {
  return <CalendarPicker {...props} texts={ENGLISH} />;
}
