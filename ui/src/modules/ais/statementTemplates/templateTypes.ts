// Statement templates as the server keeps them and as the editor holds them.

export interface StatementTemplateRow {
  label: string;
  formula: string;
  color: string;
  is_total: boolean;
  indent_level: number;
  sort_order: number;
}

export interface StatementTemplate {
  id: string;
  name: string;
  report_type: string;
  rows?: StatementTemplateRow[];
}

export type RowKind = "account" | "total" | "subtotal" | "text";

export interface StatementTemplateItem {
  id: string;
  kind: RowKind;
  code: string;
  label: string;
  formula: string;
}

export interface StatementTemplateSection {
  id: string;
  title: string;
  rows: StatementTemplateItem[];
}

export interface StatementTemplateForm {
  id?: string;
  name: string;
  description: string;
  report_type: string;
  sections: StatementTemplateSection[];
}
