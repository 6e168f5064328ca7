" The look-up and the replacement of the word under the cursor, through
" `quilmar-dict lookup --json` (one process per look-up: no server to keep running, and
" the same in vim and neovim).

let s:languages = ['English', 'French', 'Spanish', 'German', 'Italian']
let s:codes = ['en', 'fr', 'es', 'de', 'it']

" The word under the cursor with its byte columns: [word, start, end] (end exclusive,
" 0-based); an empty word when the cursor is on none.
function! s:word_at_cursor() abort
  let line = getline('.')
  let col = col('.') - 1
  let start = 0
  while 1
    let found = matchstrpos(line, '\k\+', start)
    if found[1] < 0 || found[1] > col
      return ['', col, col]
    endif
    if col < found[2]
      return found
    endif
    let start = found[2]
  endwhile
endfunction

" The report of quilmar-dict for a word, as a dictionary; {} with an error shown when it
" cannot be had.
function! s:look_up(word) abort
  let command = [get(g:, 'quilmar_dict_program', 'quilmar-dict'), 'lookup', '--json',
        \ '--from', get(g:, 'quilmar_source', 'any'), '--prompt', get(g:, 'quilmar_prompt', 'en')]
  if exists('g:quilmar_dictionary')
    let command += ['--dict', g:quilmar_dictionary]
  endif
  let output = system(join(map(command + ['--', a:word], 'shellescape(v:val)')))
  " Exit status 1 is a word the dictionary lacks: its report is still printed.
  if v:shell_error > 1 || output !~# '^{'
    echohl ErrorMsg | echomsg 'Quilmar: ' . substitute(output, '\n\+$', '', '') | echohl None
    return {}
  endif
  return json_decode(split(output, "\n")[0])
endfunction

function! s:language_name(code) abort
  let i = index(s:codes, a:code)
  return i < 0 ? a:code : s:languages[i]
endfunction

function! s:language_code(name) abort
  for i in range(len(s:codes))
    if a:name ==? s:codes[i] || a:name ==? s:languages[i] || a:name ==# string(i)
      return s:codes[i]
    endif
  endfor
  return ''
endfunction

" The lines of a report: each result with its five rows and their notes.
function! s:report_lines(report) abort
  if !a:report.found
    let lines = ['"' . a:report.word . '" is not in the dictionary.']
    if !empty(a:report.suggestions)
      call add(lines, 'Did you mean: ' . join(map(copy(a:report.suggestions), 'v:val.word'), ', '))
    endif
    return lines
  endif
  let lines = []
  let total = len(a:report.results)
  let k = 0
  for result in a:report.results
    let k += 1
    if k > 1
      call add(lines, '')
    endif
    let from = join(map(copy(result.found_in), 's:language_name(v:val)'), ', ')
    call add(lines, a:report.word . ' (' . from . ')  result ' . k . ' of ' . total)
    for row in result.rows
      let text = printf('  %-8s %s', s:language_name(row.language), row.translation)
      call add(lines, row.note ==# '' ? text : text . '  (' . row.note . ')')
    endfor
  endfor
  return lines
endfunction

function! s:show(lines) abort
  if has('nvim')
    let buffer = nvim_create_buf(v:false, v:true)
    call nvim_buf_set_lines(buffer, 0, -1, v:false, a:lines)
    let width = max(map(copy(a:lines), 'strdisplaywidth(v:val)')) + 1
    let height = min([len(a:lines), max([&lines - 4, 1])])
    let window = nvim_open_win(buffer, v:false, {'relative': 'cursor', 'row': 1, 'col': 0,
          \ 'width': width, 'height': height, 'style': 'minimal', 'border': 'single'})
    augroup quilmar_popup
      autocmd!
      execute 'autocmd CursorMoved,CursorMovedI,InsertEnter,BufLeave * ++once call s:close_float(' . window . ')'
    augroup END
  elseif exists('*popup_atcursor')
    call popup_atcursor(a:lines, {'border': [], 'padding': [0, 1, 0, 1], 'title': ' Quilmar ',
          \ 'moved': 'any', 'maxheight': max([&lines - 4, 1])})
  else
    echo join(a:lines, "\n")
  endif
endfunction

function! s:close_float(window) abort
  if nvim_win_is_valid(a:window)
    call nvim_win_close(a:window, v:true)
  endif
endfunction

function! quilmar#lookup(word) abort
  let word = a:word !=# '' ? a:word : s:word_at_cursor()[0]
  if word ==# ''
    echo 'Quilmar: no word under the cursor'
    return
  endif
  let report = s:look_up(word)
  if !empty(report)
    call s:show(s:report_lines(report))
  endif
endfunction

" The first translation of a report in a language; '' when it has none.
function! s:first_translation(report, code) abort
  for result in a:report.results
    for row in result.rows
      if row.language ==# a:code && row.translation !=# ''
        return row.translation
      endif
    endfor
  endfor
  return ''
endfunction

" The word under the cursor replaced by its first translation in the language given (or
" g:quilmar_target), capitalised as the word was; one undo takes it back.
function! quilmar#replace(language) abort
  let code = s:language_code(a:language !=# '' ? a:language : get(g:, 'quilmar_target', 'fr'))
  if code ==# ''
    echohl ErrorMsg | echomsg 'Quilmar: no language ' . a:language | echohl None
    return
  endif
  let [word, start, end] = s:word_at_cursor()
  if word ==# ''
    echo 'Quilmar: no word under the cursor'
    return
  endif
  let report = s:look_up(word)
  if empty(report)
    return
  endif
  let translation = s:first_translation(report, code)
  if translation ==# ''
    echo 'Quilmar: no ' . s:language_name(code) . ' translation of "' . word . '"'
    return
  endif
  if word =~# '^\u' && translation =~# '^\l'
    " The first character whole, beyond ASCII too.
    let first = matchstr(translation, '^.')
    let translation = toupper(first) . strpart(translation, len(first))
  endif
  let line = getline('.')
  call setline('.', strpart(line, 0, start) . translation . strpart(line, end))
  call cursor(line('.'), start + 1)
endfunction
