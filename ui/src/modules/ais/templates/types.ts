// Entry templates and the company's variables, as the server sends and receives them.

export interface TemplateLine {
  account_num: string;
  side: "debit" | "credit";
  is_input: boolean;
  expr: string | null;
  label_override: string | null;
  sort_order: number;
}

export interface EntryTemplate {
  id?: string;
  name: string;
  description: string | null;
  icon: string;
  template_type: string;
  lines: TemplateLine[];
}

export interface TemplateVariable {
  name: string;
  value: number;
  description: string | null;
}
